BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build run test sanitize fuzz bench wheels install package format format-check clean

all: build

build:
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# run and test first install what they need and is missing (as root, from Debian's
# packages), or name the one apt-get line to run; nothing is done when all is there.
# The program works in work/ so its LOG, TXT and settings files stay out of the sources.
run:
	@bash tools/setup-deps.sh build
	@$(MAKE) --no-print-directory build
	@mkdir -p work
	@cd work && ../$(BUILD)/varnek

test:
	@bash tools/setup-deps.sh test
	@$(MAKE) --no-print-directory build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# What is installed and packaged is the optimised, hardened build of its own
# folder (no tests built there), the program stripped of its symbols.
RELEASE ?= build-release
.PHONY: release
release:
	@bash tools/setup-deps.sh build
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

# Installs into PREFIX (DESTDIR is honoured): bin/, share/varnek/, the manual page and the documents.
PREFIX ?= /usr/local
install: release
	@cmake --install $(RELEASE) --prefix $(PREFIX) --strip

# The Debian package, written to $(RELEASE)/.
package: release
	@cd $(RELEASE) && cpack -G DEB

# ncurses' own allocations for a refused terminal type are not the program's leaks.
sanitize:
	@LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
		$(MAKE) --no-print-directory test BUILD=build-sanitize CMAKE_ARGS=-DVARNEK_SANITIZE=ON

# Every fuzz target side by side, each for FUZZ_RUNS executions or FUZZ_SECONDS,
# whichever comes first (clang and libFuzzer from the Debian packages).
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?= 10000000
fuzz:
	@cmake -S . -B build-fuzz -DVARNEK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz --target fuzz_targets -j $(JOBS)
	@bash tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_RUNS)

bench:
	@cmake -S . -B build-bench -DVARNEK_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-bench -j $(JOBS)

# Regenerates the shipped wheels (an hour or more on 8 cores); the result is committed.
# WHEELS_ONLY="6,4,16 6,4,16,5" searches just those rows (pick,guarantee,numbers and, for a
# lottery wheel, drawn) again and keeps the other wheels, rewriting the wheel directories
# from the pattern files. The group-invariant wheels are solved with cbc (Debian package
# coinor-cbc); without it wheelgen says so and uses its own search alone.
WHEELS_ONLY ?=
wheels: build
	@$(BUILD)/wheelgen data/wheels/covering-best-known.csv data/wheels/lottery-best-known.csv \
		data/wheels --symmetry 100000000 --solver 200 --orbits 800 --weighted-steps 60000000 \
		--weighted-orbit-steps 1000000 --hot-steps 1000000000 --hot-run 300000000 \
		--swap-steps 12000000 --swap-table-steps 24000000 --swap-orbit-steps 20000000 \
		--tabu-steps 40000000 --triple-steps 4000000 --triple-part-steps 3000000 \
		--anneal-steps 600000000 --anneal-choice-steps 50000000 --anneal-long-steps 100000000 \
		--weigh-steps 600000000 --weigh-long-steps 250000000 \
		--jobs $(JOBS) \
		$(foreach row,$(WHEELS_ONLY),--only $(row))

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	@bash .ci/check-format

clean:
	@rm -rf build build-release build-sanitize build-bench build-fuzz
