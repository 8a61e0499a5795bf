#include "heroes/status_bar.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/archives.h"
#include "engine/entry_reader.h"
#include "engine/fatal.h"

unsigned char* EnergyBar = nullptr;
unsigned char* EnergyBar2 = nullptr;
unsigned char* EnergyBar3 = nullptr;
unsigned char* HeatGauge = nullptr;

namespace {

void readGauge(unsigned char*& image, const unsigned char* from, int size, const char* noMemory)
{
    delete[] image;
    image = new (std::nothrow) unsigned char[size];
    if (!image)
        fatalError("%s", noMemory);
    std::memcpy(image, from, static_cast<size_t>(size));

}

}  // namespace

void loadStatusBar(int entry)
{
    std::vector<unsigned char> bytes = FMerg5.loadEntry(entry);
    if (bytes.size() < 3 * EnergyBarBytes + HeatGaugeBytes)
        fatalError("\nStatus bar data of entry %d is damaged!", entry);
    const unsigned char* at = bytes.data();
    for (unsigned char** bar : {&EnergyBar, &EnergyBar2, &EnergyBar3}) {
        readGauge(*bar, at, EnergyBarBytes, "\nNot enough Memory to load EnergyBar");
        at += EnergyBarBytes;
    }
    readGauge(HeatGauge, at, HeatGaugeBytes, "\nNot enough Memory to load");
}
