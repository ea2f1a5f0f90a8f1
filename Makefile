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

.PHONY: all deps configure build run test sanitize fuzz bench install uninstall clean

all: build

deps:
	@bash tools/deps.sh

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: deps
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Only the two programs, quietly: the build's own output is in the log.
run: configure
	@echo "Building launch and formgen (log: $(BUILD)/run-build.log)..."
	@cmake --build $(BUILD) -j $(JOBS) --target launch formgen >$(BUILD)/run-build.log 2>&1 \
	  || { cat $(BUILD)/run-build.log; exit 1; }
	@mkdir -p data
	@cd data && ../$(BUILD)/launch

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize

# Any report ends the test with a failure (the sanitizers abort); the end-to-end
# scripts run once, above.
sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target unit_tests
	@cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS) -E '^e2e\.'

# Each fuzz target for FUZZ_TIME seconds (default 10); see fuzz/run.sh.
fuzz:
	@bash tools/deps.sh fuzz
	@bash fuzz/run.sh

bench: build
	@for b in $(BUILD)/*_bench; do echo "== $$b"; $$b || exit 1; done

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
