// The sound card's life in the game: started once at start-up with the resident effects, closed at
// shutdown and on every fatal error.
#pragma once

// SBInit with SBParam (fatal with the setup program's hint when the card does not answer), the
// resident samples, and the effects volume from SoundVolume.
void startSoundCard();
// The ring of effect channels starts again after its last channel (3).
void resetEffectRing();
// Start-up's pan of the ring's current channel, once the card runs.
void panEffectRing();
// SBStop and SBClose, once, if the card was started.
void shutdownSoundCard();
