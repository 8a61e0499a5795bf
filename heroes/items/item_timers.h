// A hero's running timed item effects. Each effect is one object whose remaining time lives in
// one of the hero's own timer words, so the inventory can extend a running effect by resetting
// the word instead of starting a second object.
#pragma once

class Player;

class Itemtime {
 public:
  explicit Itemtime(Player* owner) : Owner(owner) {}
  // Deleted through the base by the list.
  virtual ~Itemtime() = default;
  // 1 keeps the timer, 0 ends it (the end effect has been applied).
  virtual char process() = 0;
  virtual void show(int x) = 0;

  Itemtime* next = nullptr;
  Player* Owner;
  int Time = 0;  // the owner's timer word as of the last process()
};

class Itemtimelist {
 public:
  Itemtimelist() = default;
  Itemtimelist(const Itemtimelist&) = delete;
  Itemtimelist& operator=(const Itemtimelist&) = delete;
  // Timers still in the list are deleted without their end effect; the level objects end them
  // with delList first.
  ~Itemtimelist();

  // Position 1 puts the icons on the left half of the status bar.
  void initPosition(char position);
  // The newest timer goes in front.
  void addItemtime(Itemtime* timer);
  // Runs every timer once and deletes those that end.
  void processList();
  // Zeroes the hero's seven timer words and runs the list, so every effect ends and undoes its
  // changes on that hero at once.
  void delList(Player* hero);
  // The icons, newest first, spreading from x towards the middle of the bar.
  void showList();

  Itemtime* head = nullptr;
  int X = 4;
};
