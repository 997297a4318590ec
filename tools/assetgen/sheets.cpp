#include "assetgen.h"

// Placeholder while this family is being drawn; replaced by its owner.
void makeSheets(const std::string&, const std::string&) {}
