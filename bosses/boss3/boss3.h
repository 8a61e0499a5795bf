// The third boss: a machine without a body. Boss3 is an invisible script that owns the laser
// server and watches the three coolers and the alarm lamp; breaking the coolers wins the fight.
#pragma once

#include "engine/actors/enemy_control.h"

class LaserPortClient;
class Cooler;
class RedAlert;

// Set by the intro talk: the first switches the machine on (the boss clears it), the second
// starts the lasers and the blowing events once the talk is over.
extern char g_TalkingStart, g_TalkingEnd;

// Decides when and where the 20 ports fire. The ports live on EffectList; the server only keeps
// pointers to them.
class LaserPortServer {
 public:
  explicit LaserPortServer(char spare);
  // Refused (0) while volleys are left; the caller sets the volleys after an accepted call.
  char SetStyle(char style);
  char process();
  char ForceLaserPorts(int pattern);
  // Fires the first ready pair from the left whose back port sees the hero in the wanted beam.
  char AimedLaserPorts(int kind);
  void processClient();
  // 1 while some port is not ready.
  char IsClientActivated() const;

  LaserPortClient* BackPorts[9];
  LaserPortClient* FrontPorts[11];
  char State = 0;
  int Volleys = 0;
  char Style = 0;

 private:
  static void arm(LaserPortClient* port, int delay, char kind);
};

class Boss3 : public Enemycontrol {
 public:
  Boss3();
  ~Boss3() override;
  char process() override;

  LaserPortServer* Server;
  RedAlert* Alert;
  Cooler* CoolerC;
  Cooler* CoolerA;
  Cooler* CoolerB;
  int FightTimer = 0;
  int CalmMask = 0;
  int CalmTimer = 0;
  char AAlive = 1, BAlive = 1, CAlive = 1;
  char Started = 0;

 private:
  // The cooler while its alive flag is up and it is still on BackList.
  Cooler* living(Cooler* c, char alive) const;
  void breaks(Cooler* c, char& alive, char& other1, char& other2);
  void blowingEvent();
  void calmTest();
};
