// The drawing's figures of both versions where they differ: each layer's
// elements and path length, the layers that appear or go, the whole path
// and the extents.
#pragma once

#include <vector>

#include "compare/version.h"
#include "drawing/figures.h"

namespace trajecta::compare {

// Lengths closer than this are the same, in mm.
constexpr double kSameLength = 0.005;

struct LayerChange {
  enum Kind : unsigned char { kAppears, kGoes, kChanged } kind = kChanged;
  drawing::LayerFigures before;  // kGoes and kChanged
  drawing::LayerFigures after;   // kAppears and kChanged
};

struct FigureChanges {
  std::vector<LayerChange> layers;  // in the newer order, then those gone
  bool totalChanged = false;
  drawing::LayerFigures totalBefore, totalAfter;
  bool extentsChanged = false;
  drawing::Extents extentsBefore, extentsAfter;
  // Whether a layer appears or goes.
  bool layersDiffer() const {
    for (const LayerChange& c : layers)
      if (c.kind != LayerChange::kChanged) return true;
    return false;
  }
};

// Whether two layers' figures are the same.
bool sameFigures(const drawing::LayerFigures& a, const drawing::LayerFigures& b);

void compareFigures(Version& older, Version& newer, FigureChanges& changes);

}  // namespace trajecta::compare
