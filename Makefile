# make play  - install what is missing, build, start the game
# make test  - install what is missing, build, run the whole test suite
# make web   - build the web edition into build/web/site (serve that folder with any static server)
# make test-web - build it, serve it on 127.0.0.1 and play it in headless Chromium (tests/web)
# make monkey - seeded random key, controller and pointer sessions through every edition's program,
#              from the menu and every level, for MINUTES (default 5) from SEED (default 1):
#              `make monkey SEED=4242 MINUTES=20`; a failing session prints its edition, scene and seed
# make test-asan - the suite built by clang under AddressSanitizer and UndefinedBehaviorSanitizer
#              (build/asan, -O1 with line tables), the libFuzzer targets in the same build
# make fuzz  - build that and run each libFuzzer target for FUZZ_SECONDS (default 60), four at a
#              time, on the corpus under tests/fuzz/
# make fuzz-build - only build it (the suite is also built by gcc, so this is where a clang-only
#              compile error shows)
JOBS ?= $(shell nproc)
BUILD := build/default
ASAN_BUILD := build/asan

FUZZ_SECONDS ?= 60

# make edit  - install what is missing (the level editor too), build, and open the level editor on the
#              project's maps, its object classes generated from the templates first
.PHONY: edit deps build build-asan play test test-asan monkey bench bench-smoke bench-ir bench-web-smoke fuzz fuzz-build fuzz-merge clean update-golden web web-test-deps test-web bench-web

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/platformer $(ARGS)

edit: build
	@$(BUILD)/platformer tiled-types >/dev/null
	@tiled assets/maps/platformer.tiled-project

test: build
	@cd $(BUILD) && ctest -j $(JOBS) --output-on-failure

build-asan:
	@bash scripts/install-deps --fuzz
	@cmake --preset asan >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: build-asan
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j $(JOBS) --output-on-failure

SEED ?= 1
MINUTES ?= 5
monkey: build
	@cd $(BUILD) && PLATFORMER_MONKEY_SEED=$(SEED) PLATFORMER_MONKEY_MINUTES=$(MINUTES) \
		tests/platformer_tests --gtest_filter='MonkeyLong.*'

# Accepts a change of the simulation: rewrites the checked-in hashes of the level runs.
update-golden: build
	@cd $(BUILD) && PLATFORMER_UPDATE_GOLDEN=1 tests/platformer_tests --gtest_filter='Levels/GoldenRun.*'

fuzz-build: build-asan

fuzz: fuzz-build
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/run-fuzz

# Adds to tests/fuzz/TARGET the few inputs that cover code the checked-in corpus does not reach.
fuzz-merge:
	@bash scripts/run-fuzz --merge

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

# Every benchmark for a few frames or iterations (seconds): CI's guard against a broken benchmark.
bench-smoke: build
	@bash scripts/bench-smoke $(BUILD)

# The stress level's instruction ratio against raw Box2D at 1x to 8x, counted
# by callgrind: steady on a loaded machine, where the time ratio is not.
bench-ir: build
	@$(BUILD)/bench/stress_bench --ir-only

clean:
	rm -rf build

# The web edition: emcc from Debian (NODE_PATH: its optimizer needs Debian's acorn), -O2, no
# sanitizers; the Box2D and libcsv sources are fetched once into build/web/_sources.
WEB_BUILD := build/web
WEB_JOBS ?= $(JOBS)
# The native program is built first: it turns the build list's editor maps into scenes for the page.
web: build
	@bash scripts/install-deps --web
	@[ -f $(WEB_BUILD)/build.ninja ] || NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(WEB_JOBS) --target web_site

# The browser tests run from a copy in the build folder, beside playwright-core installed from the lock file.
WEB_TESTS := $(WEB_BUILD)/tests
web-test-deps:
	@mkdir -p $(WEB_TESTS)
	@cp tests/web/package.json tests/web/package-lock.json tests/web/*.mjs assets/scripts/level1_keyboard.json $(WEB_TESTS)/
	@cd $(WEB_TESTS) && { cmp -s package-lock.json node_modules/.installed-lock 2>/dev/null \
		|| { npm ci --no-audit --no-fund --silent && cp package-lock.json node_modules/.installed-lock; }; }

test-web: web web-test-deps
	@cd $(WEB_TESTS) && PLATFORMER_WEB_SITE=$(CURDIR)/$(WEB_BUILD)/site PLATFORMER_WEB_ARTEFACTS=$(CURDIR)/$(WEB_BUILD) \
		node --test --test-concurrency=1 web.test.mjs

# The stress level's frame in Chromium against the native build, like for like; load time and download size.
BENCH_WEB_ENV = PLATFORMER_WEB_SITE=$(CURDIR)/$(WEB_BUILD)/site PLATFORMER_SOURCE=$(CURDIR) \
	PLATFORMER_NATIVE_STRESS=$(CURDIR)/$(BUILD)/bench/stress_bench
bench-web: web web-test-deps build
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(WEB_JOBS) --target web_stress
	@cd $(WEB_TESTS) && $(BENCH_WEB_ENV) node bench.mjs

# The same for 60 frames and one round (CI): it builds, runs and prints its figure.
bench-web-smoke: web web-test-deps build
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(WEB_JOBS) --target web_stress
	@cd $(WEB_TESTS) && { $(BENCH_WEB_ENV) STRESS_FRAMES=60 WEB_BENCH_ROUNDS=1 node bench.mjs > bench-smoke.log 2>&1 \
		&& grep -q '^browser_vs_native=[0-9.]*$$' bench-smoke.log && tail -2 bench-smoke.log; } \
		|| { echo "bench-web-smoke: failed or printed no browser_vs_native line:"; cat bench-smoke.log; exit 1; }
