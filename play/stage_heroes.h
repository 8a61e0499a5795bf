// The heroes' share of a stage frame. Heroes are reached through PlayerCPUPTR and PlayerFANPTR
// at every use: a level-up replaces the object in the middle of a frame.
#pragma once

// The first picture's step: each hero in play runs once (a level-up is installed).
void firstHeroSteps();
// Each hero in play runs its frame; a level-up installs the next level object, then the camera
// follows the current object while `gate` is set (null: always).
void stepHeroes(const char* gate);
// The body colours of each hero in play from its heat, once the stage is faded in.
void applyHeroHeat();
// Each hero in play draws its status block, or its inventory bar while that is open.
void showHeroStatus();
// F8 in a two-player game: a hero out of play comes back on one of its partner's lives.
void reviveFromPartner();
