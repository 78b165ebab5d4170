#pragma once

#include <string>

// The engine's dimensions as POV-Ray #declare lines, for the overview scene.
std::string povGeometryInclude();
