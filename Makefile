# The two commands of the README: `make demo` runs the demo, `make test` builds and passes the tests
# (warnings are errors there) and gives each fuzz target a short run on its seed corpus.
# Both install the Debian packages they need first.

JOBS ?= $(shell nproc)
BUILD_RELEASE := build/release
BUILD_TEST := build/test

export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
export CCACHE_COMPILERCHECK := content
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps demo test scenarios-update build-release build-test bench fuzz fuzz-run fuzz-smoke clean

all: build-release

deps:
	./scripts/install-deps.sh

build-release: deps
	cmake -S . -B $(BUILD_RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTLX5_BUILD_TESTS=OFF
	cmake --build $(BUILD_RELEASE) -j $(JOBS)

demo: build-release
	$(BUILD_RELEASE)/src/host/tlx5 demo

build-test: deps
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTLX5_SANITIZE=ON -DTLX5_BUILD_TESTS=ON \
		-DTLX5_WERROR=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)

test: build-test fuzz
	cd $(BUILD_TEST) && ctest -j $(JOBS) --output-on-failure --timeout 600
	$(MAKE) --no-print-directory fuzz-smoke

# Rewrites the expected dumps of the scenario tests (tests/scenarios/*.dump) from the current build;
# review the change with git diff before committing it.
scenarios-update: build-test
	cd $(BUILD_TEST) && TLX5_SCENARIO_UPDATE=1 ctest -j $(JOBS) -L scenario --output-on-failure

# Builds the benchmarks and runs those of the file path, the views and the payments: the entry journal
# against its floor (time and file size) at 100,000, 300,000 and 1,000,000 movements, saving and
# loading a 300,000-row sheet, every view that grows with the books against its floor (the same
# figures by the sqlite3 shell), deleting a billing run and renumbering an invoice at 1,000 to
# 100,000 invoices against the same statements by the sqlite3 C API, and the ESR booking run and the
# pain.001 import holding records that resemble many payments from before the file's upgrade, at two
# sizes ten times apart, against the same on books never upgraded. A growth beyond the bound its
# benchmark states (a further cell's memory, a view's time that is not linear, a growth for ten
# times the books) fails the target.
bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTLX5_BUILD_TESTS=OFF -DTLX5_BUILD_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	build/bench/bench/bench_journal
	build/bench/bench/bench_xlsx
	build/bench/bench/bench_views
	build/bench/bench/bench_billing_edits
	build/bench/bench/bench_esr_booking --resembling
	build/bench/bench/bench_import --resembling

# libFuzzer targets, built with clang in build/fuzz (with everything else of that configuration, so
# that clang sees all of our code); `make fuzz-run FUZZ_TARGET=NAME` runs one (translator, runscript,
# xlsx, esr or pain) for FUZZ_SECONDS (default 600) on a copy of its seed corpus.
FUZZ_SECONDS ?= 600
FUZZ_TARGET ?= translator
FUZZ_TARGETS := translator runscript xlsx esr pain
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTLX5_BUILD_TESTS=OFF -DTLX5_BUILD_FUZZ=ON -DTLX5_WERROR=ON
	cmake --build build/fuzz -j $(JOBS)

fuzz-run: fuzz
	mkdir -p build/fuzz/corpus-$(FUZZ_TARGET) && cp -n fuzz/corpus/$(FUZZ_TARGET)/* build/fuzz/corpus-$(FUZZ_TARGET)/
	build/fuzz/fuzz/fuzz_$(FUZZ_TARGET) $(if $(wildcard fuzz/$(FUZZ_TARGET).dict),-dict=fuzz/$(FUZZ_TARGET).dict) \
		-max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -artifact_prefix=build/fuzz/$(FUZZ_TARGET)- \
		build/fuzz/corpus-$(FUZZ_TARGET)

# The smoke run of `make test`: each target FUZZ_SMOKE_SECONDS (default 5) from its seed corpus with a
# fixed seed; new inputs go to build/fuzz/smoke-NAME, the output to build/fuzz/smoke-NAME.log.
FUZZ_SMOKE_SECONDS ?= 5
fuzz-smoke: fuzz
	@for t in $(FUZZ_TARGETS); do \
		echo "fuzz_$$t: $(FUZZ_SMOKE_SECONDS) s"; \
		rm -rf build/fuzz/smoke-$$t && mkdir -p build/fuzz/smoke-$$t && \
		build/fuzz/fuzz/fuzz_$$t $$(test -f fuzz/$$t.dict && echo -dict=fuzz/$$t.dict) -seed=1 \
			-max_total_time=$(FUZZ_SMOKE_SECONDS) -timeout=10 -rss_limit_mb=2048 \
			-artifact_prefix=build/fuzz/$$t- build/fuzz/smoke-$$t fuzz/corpus/$$t \
			>build/fuzz/smoke-$$t.log 2>&1 \
		|| { tail -n 60 build/fuzz/smoke-$$t.log; exit 1; }; \
	done

clean:
	rm -rf build
