// files.h -- whole-file reading and writing for the tests and the fuzz
// targets, which look at the game's files byte for byte.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}
