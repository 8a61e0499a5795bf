#include "heroes/status_bar.h"

#include <cstring>
#include <vector>

#include "engine/archives.h"
#include "engine/entry_reader.h"
#include "engine/fatal.h"

unsigned char* EnergyBar = nullptr;
unsigned char* EnergyBar2 = nullptr;
unsigned char* EnergyBar3 = nullptr;
unsigned char* HeatGauge = nullptr;

void loadStatusBar(int entry)
{
    std::vector<unsigned char> bytes = FMerg5.loadEntry(entry);
    if (bytes.size() < 3 * EnergyBarBytes + HeatGaugeBytes)
        fatalError("\nStatus bar data of entry %d is damaged!", entry);
    const unsigned char* at = bytes.data();
    struct Gauge {
        unsigned char*& image;
        int size;
        const char* noMemory;
    } gauges[] = {{EnergyBar, EnergyBarBytes, "\nNot enough Memory to load EnergyBar"},
                  {EnergyBar2, EnergyBarBytes, "\nNot enough Memory to load EnergyBar"},
                  {EnergyBar3, EnergyBarBytes, "\nNot enough Memory to load EnergyBar"},
                  {HeatGauge, HeatGaugeBytes, "\nNot enough Memory to load"}};
    for (Gauge& g : gauges) {
        delete[] g.image;
        g.image = newLoadedBytes(static_cast<size_t>(g.size), g.noMemory);
        std::memcpy(g.image, at, static_cast<size_t>(g.size));
        at += g.size;
    }
}
