# The two commands a newcomer needs: `make run` and `make test`.
BUILD  ?= build
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

# What `make install` wrote, one file a line with DESTDIR in front (CMake's own
# manifest leaves it out), kept per destination so that a second install elsewhere
# (a staging DESTDIR) does not lose the first one's list.
MANIFEST = $(BUILD)/installed$(subst /,-,$(abspath $(DESTDIR)/$(PREFIX))).txt

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_BUILD ?= build-asan
SANITIZE_FLAGS ?= -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
TEST_ENV = BUILD='$(BUILD)' ASAN_BUILD='$(ASAN_BUILD)' JOBS='$(JOBS)' SANITIZE_FLAGS='$(SANITIZE_FLAGS)'

.PHONY: all deps test-deps configure build run test sanitize fuzz bench iwyu install uninstall clean

all: build

# What building and running the programs needs; test-deps adds the test tools.
deps:
	@bash tools/deps.sh

test-deps:
	@bash tools/deps.sh test

configure: deps
	@[ -f '$(BUILD)/build.ninja' ] || cmake -S . -B '$(BUILD)' -G Ninja >/dev/null

build: deps
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Only the programs, quietly: the build's own output is in the log. LAUNCH runs
# in data/, with the build directory named whole (it may be absolute, or hold a
# blank).
run: configure
	@echo "Building the programs (log: $(BUILD)/run-build.log)..."
	@cmake --build '$(BUILD)' -j $(JOBS) --target programs >'$(BUILD)/run-build.log' 2>&1 \
	  || { cat '$(BUILD)/run-build.log'; exit 1; }
	@mkdir -p data
	@b='$(BUILD)'; case "$$b" in /*) ;; *) b="$$PWD/$$b" ;; esac; cd data && exec "$$b/launch"

# Everything built and every test run, quietly; see tools/run_tests.sh.
test: test-deps
	@$(TEST_ENV) bash tools/run_tests.sh

# The sanitized half alone.
sanitize: test-deps
	@$(TEST_ENV) bash tools/run_tests.sh sanitized

# Each fuzz target for FUZZ_TIME seconds (default 10); see fuzz/run.sh.
fuzz:
	@bash tools/deps.sh fuzz
	@bash fuzz/run.sh

bench: build
	@for b in '$(BUILD)'/*_bench; do echo "== $$b"; "$$b" || exit 1; done

# What each header of src/ should include and no longer include; see tools/iwyu.sh.
iwyu: configure
	@bash tools/deps.sh iwyu
	@bash tools/iwyu.sh '$(BUILD)'

install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target programs
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@awk -v d="$(DESTDIR)" 'NF { print d $$0 }' $(BUILD)/install_manifest.txt >$(MANIFEST)

uninstall:
	@[ -f $(MANIFEST) ] || { echo "Nothing installed in $(DESTDIR)$(PREFIX) from this build."; exit 1; }
	@while IFS= read -r f; do rm -fv -- "$$f"; done < $(MANIFEST)
	@rm -f $(MANIFEST)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
