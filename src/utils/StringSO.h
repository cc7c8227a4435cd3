// StringSO: one named text shared between scenes (a data asset).
#pragma once

#include <string>

#include "platform/content/DataAsset.h"

class StringSO : public platform::DataAsset {
  public:
    std::string value;
};
