// Writes the configurations delivered with the program, one per screen size the start-up
// chooses from and the default, through the program's own writer, so their checksums are
// right: make_configurations FOLDER
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "shell/config_file.h"
#include "shell/default_layout.h"
#include "shell/startup.h"

namespace {

// Every bound of the screen table and its neighbours: the table is made of rectangles, so
// the smallest screen that chooses a configuration lies on these.
const int kWidthEdges[] = {0,    639,  640,  959,  960,  1023, 1024, 1151, 1152,  1175, 1176,
                           1279, 1280, 1359, 1360, 1439, 1440, 1679, 1680, 40000, 40001};
const int kHeightEdges[] = {0,   599, 600, 663, 664,  719,  720,  767,  768,  799,  800,   863,  864,
                            899, 900, 959, 960, 1023, 1024, 1049, 1050, 4000, 4001, 40000, 40001};

struct Screen {
    int width, height;
};

// The screen a configuration records: the smallest width and height of the screens that
// choose it, so the reader never takes it for one made for a larger screen.
Screen SmallestChoosing(const std::string& name) {
    Screen smallest{40001, 40001};
    for (int w : kWidthEdges)
        for (int h : kHeightEdges)
            if (ConfigurationForScreen(w, h) == name) {
                smallest.width = std::min(smallest.width, w);
                smallest.height = std::min(smallest.height, h);
            }
    return smallest;
}

// The layout for the screen, recording the smallest screen that chooses it.
TConfiguration LayoutFor(int width, int height, Screen recorded) {
    TConfiguration c = DefaultLayout(width, height);
    c.screenWidth = recorded.width;
    c.screenHeight = recorded.height;
    return c;
}

void Write(const std::string& folder, const std::string& name, const TConfiguration& c) {
    platform::SaveToFile(ConfigurationLines(c), folder + "/" + name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_configurations FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const Screen sizes[] = {{800, 600},  {960, 600},  {1024, 768},  {1152, 864}, {1176, 664}, {1280, 720},
                            {1280, 800}, {1280, 960}, {1280, 1024}, {1360, 768}, {1440, 900}, {1680, 1050}};
    try {
        for (const Screen& size : sizes) {
            const std::string name =
                "config" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".cwf";
            Write(folder, name, LayoutFor(size.width, size.height, SmallestChoosing(name)));
        }
        // The default replaces a configuration made for a larger screen: it fits any.
        Write(folder, "con0.cwf", LayoutFor(640, 480, {0, 0}));
    } catch (const platform::EFileError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
