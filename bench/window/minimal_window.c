/* minimal_window -- a minimal SDL2 program that opens the game's window and
 * shows one picture in it through the window's own surface, then waits to be
 * closed: the reference for the game's start-up (bench/window_figures.sh). */
#include <SDL.h>
#include <SDL_image.h>

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "RESOURCE/IMG/IMG_BACKGROUND/Start.png";
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Tolvane-Ultimate", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1000, 700, SDL_WINDOW_RESIZABLE);
    SDL_Surface* surface = window != NULL ? SDL_GetWindowSurface(window) : NULL;
    SDL_Surface* picture = IMG_Load(path);
    if (surface == NULL || picture == NULL) {
        return 1;
    }
    SDL_BlitSurface(picture, NULL, surface, NULL);
    SDL_UpdateWindowSurface(window);
    for (;;) {
        SDL_Event event;
        if (SDL_WaitEvent(&event) != 0 && event.type == SDL_QUIT) {
            break;
        }
    }
    SDL_Quit();
    return 0;
}
