// problems.cpp -- the messages about unusable files, kept for the player.
#include "config.h"

#include <cstdio>

void recordProblem(std::vector<std::string>& list, const std::string& message) {
    std::fprintf(stderr, "Tolvane-Ultimate: %s\n", message.c_str());
    list.push_back(message);
}

std::vector<std::string> takeProblems(std::vector<std::string>& list) {
    std::vector<std::string> taken;
    taken.swap(list);
    return taken;
}
