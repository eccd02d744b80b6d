#pragma once

#include <benchmark/benchmark.h>

// The floor of every request to another process: a short message there and back on a local socket.
void bareEcho(benchmark::State &state);
