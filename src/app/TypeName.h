#pragma once

#include <string>
#include <typeinfo>

// A class's name without its namespace ("DataManager"), for naming the scene
// objects the managers live on.
[[nodiscard]] std::string ClassNameOf(const std::type_info& type);
