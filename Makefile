# The two commands a newcomer needs: `make run` and `make test`.
BUILD  ?= build
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
DESTDIR ?=

# What `make install` wrote, one file a line with DESTDIR in front (CMake's own
# manifest leaves it out), kept per destination so that a second install elsewhere
# (a staging DESTDIR) does not lose the first one's list.
MANIFEST = $(BUILD)/installed$(subst /,-,$(abspath $(DESTDIR)/$(PREFIX))).txt

.PHONY: all deps configure build run test bench install uninstall clean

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
	rm -rf $(BUILD)
