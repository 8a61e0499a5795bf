// The moody portrait at the left end of a hero's status block.
#pragma once

class SDPlayer {
 public:
  SDPlayer() = default;
  virtual ~SDPlayer() = default;

  // Side 1 is the left half of the status bar.
  void initPosition(char side);
  // Advances the expression one tick for the hero's energy and draws it.
  virtual void ProcessShow(int energy) = 0;

  char Mood = 0;  // 5 flinches at every committed pending state
  int MoodCount = 0;
  int PortraitSprite = 319;
  int PortraitDX = 0, PortraitDY = 0;
  int PortraitX = 4;

 protected:
  // One tick of the expression machine for the energy, then the sprite from the hero's set.
  void step(int energy);
  void draw(char bank) const;

 private:
  void pose(int sprite, int dx, int dy);
  // The face the energy calls for: hardest below 8, harder below 18, hard below 28, else normal.
  void settle(int energy);
  void changeMood(char mood);
  void timedMood(int last, int energy);
};

class SDPlayerCPU : public SDPlayer {
 public:
  void ProcessShow(int energy) override;
};

class SDPlayerFAN : public SDPlayer {
 public:
  void ProcessShow(int energy) override;
};
