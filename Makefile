# make play  - install what is missing, build, start the game
# make test  - install what is missing, build, run the whole test suite
# make fuzz  - build the libFuzzer targets with clang (build/fuzz) and run each for FUZZ_SECONDS
#              (default 60), four at a time, on the corpus under tests/fuzz/
JOBS ?= $(shell nproc)
BUILD := build/default
ASAN_BUILD := build/asan

FUZZ_SECONDS ?= 60
FUZZ_BUILD := build/fuzz

.PHONY: deps build play test test-asan bench bench-ir fuzz fuzz-merge clean update-golden

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/platformer $(ARGS)

test: build
	@cd $(BUILD) && ctest -j $(JOBS) --output-on-failure

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j $(JOBS) --output-on-failure

# Accepts a change of the simulation: rewrites the checked-in hashes of the level runs.
update-golden: build
	@cd $(BUILD) && PLATFORMER_UPDATE_GOLDEN=1 tests/platformer_tests --gtest_filter='Levels/GoldenRun.*'

fuzz:
	@bash scripts/install-deps --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/run-fuzz

# Adds to tests/fuzz/TARGET the few inputs that cover code the checked-in corpus does not reach.
fuzz-merge:
	@bash scripts/run-fuzz --merge

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

# The stress level's instruction ratio against raw Box2D at 1x to 8x, counted
# by callgrind: steady on a loaded machine, where the time ratio is not.
bench-ir: build
	@$(BUILD)/bench/stress_bench --ir-only

clean:
	rm -rf build
