# The only entry points. Each installs what is missing first (tools/setup).

# The recipes use bash's own expansions (make server's connection string); Debian's /bin/sh has none of them.
SHELL := /bin/bash

JOBS ?= $(shell nproc)

# $(call build,preset,targets)
build = cmake --preset $(1) --log-level=WARNING >/dev/null && cmake --build build/$(1) -j $(JOBS) --target $(2) -- --quiet -k 0

.PHONY: run release test quick dev bench fuzz monkey kills backs server server-bench server-kills lint format setup clean

run: setup ## Build optimised and open the game
	@$(call build,release,larkbloom content)
	build/release/larkbloom $(ARGS)

release: setup ## Build build/release/larkbloom and larkbloom-lab
	@$(call build,release,larkbloom larkbloom-lab content)

test: setup ## Run every test under the sanitizers
	@$(call build,test,larkbloom-tests larkbloom-fuzz content)
	build/test/larkbloom-tests --jobs $(JOBS) $(ARGS)
	tools/fuzz --replay build/test/larkbloom-fuzz

quick: setup ## The unit and the server tests only, in the quick build: a few minutes, where make test takes many
	@$(call build,dev,larkbloom-tests content)
	build/dev/larkbloom-tests --jobs $(JOBS) --tier unit,server $(ARGS)

dev: setup ## The quick build for everyday work, in build/dev
	@$(call build,dev,$(or $(TARGET),all))

bench: setup ## Print the performance figures (the server rows run tools/server-bench --figures)
	@$(call build,release,larkbloom-bench larkbloom-server content)
	build/release/larkbloom-bench $(ARGS)

fuzz: setup ## Fuzz a reader of outside data, or all in turn: TARGET=level-file SECONDS=300
	@$(call build,fuzz,larkbloom-fuzz)
	tools/fuzz $(or $(TARGET),all) $(or $(SECONDS),60)

# A first launch, returning players at home in each room and past the last level, and a few boards, the last one too.
MONKEY_STARTS ?= launch,home:5,home:25,home:60,home:120,home:1201,level:3,level:12,level:40,level:1200

# Each run of the monkey plays against a larkbloom-server of its own, on a database of this PostgreSQL cluster.
MONKEY_DATA ?= $(CURDIR)/build/monkey-data

monkey: setup ## Play at random for 20 hours of game time, every event open, against a server that comes and goes, under the sanitizers
	@$(call build,test,larkbloom-lab larkbloom-server content)
	@cluster=$$(tools/postgres start "$(MONKEY_DATA)/postgres") && \
	  { psql "$$cluster" -Atqc "SELECT 1 FROM pg_database WHERE datname = 'monkey'" | grep -q 1 || \
	    psql "$$cluster" -qc "CREATE DATABASE monkey"; } && \
	  build/test/larkbloom-lab monkey --jobs $(JOBS) --runs 240 --minutes 5 --from $(MONKEY_STARTS) --every-event \
	    --server build/test/larkbloom-server --server-database "$${cluster/dbname=postgres/dbname=monkey}" $(ARGS)

backs: setup ## Press Back at every moment of every reward's road, once and twice, under the sanitizers (make test walks a share of them)
	@$(call build,test,larkbloom-tests content)
	LARKBLOOM_EVERY_BACK=1 build/test/larkbloom-tests --gtest_filter='*/BackThroughRewards.*' --jobs $(JOBS) $(ARGS)

kills: setup ## Kill the game 500 times at random frames, every event open, check every restart, then fill the disk (needs root, or ARGS="--disk FOLDER" on a small filesystem of your own)
	@$(call build,release,larkbloom-lab content)
	build/release/larkbloom-lab kill --runs 500 --every-event --full-disk $(ARGS)

# The server's own PostgreSQL cluster lives in SERVER_DATA; both listen on loopback only.
SERVER_DATA ?= $(CURDIR)/build/server-data
SERVER_PORT ?= 8765

server: setup ## Run larkbloom-server on its own PostgreSQL, on loopback: make run ARGS="--server ws://127.0.0.1:8765"
	@$(call build,release,larkbloom-server content)
	@cluster=$$(tools/postgres start "$(SERVER_DATA)/postgres") && \
	  { psql "$$cluster" -Atqc "SELECT 1 FROM pg_database WHERE datname = 'larkbloom'" | grep -q 1 || \
	    psql "$$cluster" -qc "CREATE DATABASE larkbloom"; } && \
	  build/release/larkbloom-server --database "$${cluster/dbname=postgres/dbname=larkbloom}" --port $(SERVER_PORT) $(ARGS)

server-bench: setup ## The server's figures: simulated games on loopback, against pgbench (CONNECTIONS=2000 SECONDS=30 PAUSE=1)
	@$(call build,release,larkbloom-server content)
	tools/server-bench $(or $(CONNECTIONS),2000) $(or $(SECONDS),30) $(or $(PAUSE),1)

server-kills: setup ## Kill the server, then its PostgreSQL, with -9 under load; count what was answered as stored
	@$(call build,release,larkbloom-server content)
	tools/server-kills $(or $(CONNECTIONS),500)

lint: setup ## Formatting, static checks and the include rule between layers
	@cmake --preset dev --log-level=WARNING >/dev/null
	@tools/lint $(JOBS)

format: setup
	@git ls-files -co --exclude-standard '*.h' '*.cpp' | xargs -P $(JOBS) -n 50 clang-format-19 -i

setup:
	@tools/setup

clean:
	rm -rf build
