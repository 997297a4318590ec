// problems.cpp -- the messages about unusable files, kept for the player.
#include "config.h"

#include <cstdio>

void recordProblem(std::vector<LaterText>& list, LaterText message) {
    std::fprintf(stderr, "Tolvane-Ultimate: %s\n", message().c_str());
    list.push_back(std::move(message));
}

std::vector<std::string> takeProblems(std::vector<LaterText>& list) {
    std::vector<std::string> taken;
    for (const LaterText& message : list) {
        taken.push_back(message());
    }
    list.clear();
    return taken;
}
