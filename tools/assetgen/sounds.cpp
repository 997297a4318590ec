#include "assetgen.h"

// Placeholder while this family is being drawn; replaced by its owner.
void makeSounds(const std::string&) {}
