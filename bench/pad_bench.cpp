// What reading the game pads adds to a pass: the event pump of one pass with
// SDL's game controllers open and a pad plugged in (SDL's virtual pad,
// which goes through the same joystick update as a real one), against the
// same pump without them, and both against a pass of the game itself
// (BM_PassEarly in play_bench.cpp, in the same run).
#include "kit/common/pads.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

// One pass's pump as the kit does it in the game loop's key poll: every
// pending event taken, then what the pads hold.
int pumpOnce() {
    SDL_Event event;
    int taken = 0;
    while (SDL_PollEvent(&event) != 0) {
        ++taken;
    }
    return taken + kit::pads::heldDirection();
}

void BM_PumpWithoutPads(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Init(SDL_INIT_EVENTS);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pumpOnce());
    }
    SDL_Quit();
}
BENCHMARK(BM_PumpWithoutPads)->Unit(benchmark::kMicrosecond);

void BM_PumpWithAPad(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Benchmark pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    SDL_GameController* pad = index >= 0 ? SDL_GameControllerOpen(index) : nullptr;
    if (pad == nullptr) {
        state.SkipWithError("no virtual pad");
        SDL_Quit();
        return;
    }
    kit::pads::reset();
    kit::pads::plugged(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
    pumpOnce();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pumpOnce());
    }
    SDL_GameControllerClose(pad);
    SDL_JoystickDetachVirtual(index);
    kit::pads::reset();
    SDL_Quit();
}
BENCHMARK(BM_PumpWithAPad)->Unit(benchmark::kMicrosecond);

} // namespace
