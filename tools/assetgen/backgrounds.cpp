#include "assetgen.h"

// Placeholder while this family is being drawn; replaced by its owner.
void makeBackgrounds(const std::string&) {}
