// sheets.h -- the contact sheet and the mock-ups (tolvane-sheets).
#pragma once

#include <cairo.h>

#include <string>

// sheets.cpp: the contact sheet of every picture and the composite mock-ups
// (title, menu with its regions, a lawn frame, the pause screen, an almanac
// page), written into outDir from an already generated tree at root.
void makeSheets(const std::string& root, const std::string& outDir);

// game_frame.cpp: a frame of a game with the shipped settings, drawn by the
// game's own routines on the headless backend from the tree at root, its
// HUD's texts set where and as the game drew them. The caller destroys it.
cairo_surface_t* drawGameFrame(const std::string& root);
