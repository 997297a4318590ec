// audio.h -- every media command and wave effect the game sends.
//
// Music runs on named channels (aliases) driven by command strings; the two
// effects are wave files. Every file, alias and command text comes from the
// sound catalogue of world/tables.h.
// Results are never looked at: a track that is not open, or a file that is
// missing, fails quietly and the game goes on.
#pragma once

// Title screen, and back to the menu from the pause screen: the main theme.
void startMainTheme();

// Game start: the main theme gives way to the game's opening track.
void startGameMusic();

// The four game tracks (ksmusic, gcmusic, cgcmusic, ycmusic), always together
// and in that order: paused and resumed around every pause check, closed when
// leaving for the menu and at game over.
void pauseGameTracks();
void resumeGameTracks();
void closeGameTracks();

// Stage music: the water track (400 and 1600 kills), the conveyor track (1000)
// and the climax (2000).
void startWaterMusic();
void startConveyorMusic();
void startClimaxMusic();

// Game over: the lose jingle, once.
void playLoseJingle();

// Effects: a pea hit, a cherry bomb's blast.
void playSplat();
void playCherryBombBlast();
