/* virtual_pad.c -- preloaded into the game by the pad test: a game pad that
 * exists only in SDL (its virtual joystick), plugged in, pressed and pulled
 * out by lines the test appends to the file VIRTUAL_PAD_COMMANDS. The game
 * sees it through SDL's game controller API exactly as it sees a real pad.
 *
 * Commands, one a line: "plug", "unplug", "press BUTTON", "release BUTTON"
 * (BUTTON: a b x y back start up down left right), "stick X Y" (the left
 * stick, -32768..32767 each). They run on the game's own thread, at its next
 * poll of SDL's events after they were written.
 *
 * The file is the first game's only: a game it starts again (the question
 * after a lost game) inherits the preload but not the commands, so it starts
 * without the pad rather than play the whole script over. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SDL_Joystick* pad = NULL;
static long done = 0; /* bytes of the command file already carried out */
static char* commands = NULL;

__attribute__((constructor)) static void take_commands(void) {
    const char* path = getenv("VIRTUAL_PAD_COMMANDS");
    if (path != NULL) {
        commands = strdup(path);
        unsetenv("VIRTUAL_PAD_COMMANDS");
    }
}

static int button_of(const char* name) {
    static const struct {
        const char* name;
        int button;
    } buttons[] = {{"a", SDL_CONTROLLER_BUTTON_A},
                   {"b", SDL_CONTROLLER_BUTTON_B},
                   {"x", SDL_CONTROLLER_BUTTON_X},
                   {"y", SDL_CONTROLLER_BUTTON_Y},
                   {"back", SDL_CONTROLLER_BUTTON_BACK},
                   {"start", SDL_CONTROLLER_BUTTON_START},
                   {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
                   {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                   {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                   {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
    for (size_t i = 0; i < sizeof buttons / sizeof buttons[0]; ++i) {
        if (strcmp(name, buttons[i].name) == 0) {
            return buttons[i].button;
        }
    }
    return -1;
}

static int virtual_index(void) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickIsVirtual(i)) {
            return i;
        }
    }
    return -1;
}

static void run(const char* line) {
    char word[32] = "", name[32] = "";
    int x = 0, y = 0;
    if (sscanf(line, "%31s", word) != 1) {
        return;
    }
    if (strcmp(word, "plug") == 0 && pad == NULL) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        pad = index >= 0 ? SDL_JoystickOpen(index) : NULL;
        fprintf(stderr, "virtual pad: %s\n", pad != NULL ? "plugged in" : SDL_GetError());
    } else if (strcmp(word, "unplug") == 0 && pad != NULL) {
        SDL_JoystickClose(pad);
        pad = NULL;
        SDL_JoystickDetachVirtual(virtual_index());
        fprintf(stderr, "virtual pad: unplugged\n");
    } else if ((strcmp(word, "press") == 0 || strcmp(word, "release") == 0) && pad != NULL &&
               sscanf(line, "%31s %31s", word, name) == 2 && button_of(name) >= 0) {
        SDL_JoystickSetVirtualButton(pad, button_of(name), word[0] == 'p');
    } else if (strcmp(word, "stick") == 0 && pad != NULL &&
               sscanf(line, "%31s %d %d", word, &x, &y) == 3) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, (Sint16)x);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, (Sint16)y);
    }
}

/* Whole lines written since the last look, each carried out once; looked
 * for once in 20 ms, not for every event taken. */
static void follow_commands(void) {
    static Uint64 last = 0;
    const char* path = commands;
    if (path == NULL || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || SDL_GetTicks64() - last < 20) {
        return;
    }
    last = SDL_GetTicks64();
    FILE* file = fopen(path, "r");
    if (file == NULL) {
        return;
    }
    char line[128];
    if (fseek(file, done, SEEK_SET) == 0) {
        while (fgets(line, sizeof line, file) != NULL && strchr(line, '\n') != NULL) {
            done += (long)strlen(line);
            run(line);
        }
    }
    fclose(file);
}

typedef int (*poll_fn)(SDL_Event*);

int SDL_PollEvent(SDL_Event* event) {
    static poll_fn real = NULL;
    if (real == NULL) {
        *(void**)(&real) = dlsym(RTLD_NEXT, "SDL_PollEvent"); /* POSIX: a function by name */
    }
    follow_commands();
    return real(event);
}

typedef int (*wait_fn)(SDL_Event*, int);

/* The dialogs wait for events without polling: their waits are cut short so
 * that the commands still reach the pad while a question is open. */
int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    static wait_fn real = NULL;
    if (real == NULL) {
        *(void**)(&real) = dlsym(RTLD_NEXT, "SDL_WaitEventTimeout");
    }
    follow_commands();
    return real(event, timeout < 0 || timeout > 50 ? 50 : timeout);
}
