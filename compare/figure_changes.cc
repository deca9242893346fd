/*
 * Sets the drawing figures of two versions against each other and records what differs. The layers
 * of both are copied into lists and paired by tool and count. Each pair is then compared, and so
 * are the totals and the extents, with lengths held to a tolerance.
 */
#include "compare/figure_changes.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace trajecta::compare {

namespace {

std::vector<drawing::LayerFigures> layersOf(drawing::Figures& figures) {
  std::vector<drawing::LayerFigures> layers;
  figures.forEachLayer([&](const drawing::LayerFigures& layer) { layers.push_back(layer); });
  return layers;
}

// Two empty extents are the same whatever their corners hold, so the corners are read only when
// both have something in them.
bool sameExtents(const drawing::Extents& a, const drawing::Extents& b) {
  if (a.any != b.any) return false;
  if (!a.any) return true;
  auto near = [](double u, double v) { return std::fabs(u - v) <= kSameLength; };
  return near(a.min.x, b.min.x) && near(a.min.y, b.min.y) && near(a.min.z, b.min.z) && near(a.max.x, b.max.x) &&
         near(a.max.y, b.max.y) && near(a.max.z, b.max.z);
}

}  // namespace

bool sameFigures(const drawing::LayerFigures& a, const drawing::LayerFigures& b) {
  return a.lines == b.lines && a.arcs == b.arcs && std::fabs(a.length - b.length) <= kSameLength;
}

void compareFigures(Version& older, Version& newer, FigureChanges& changes) {
  std::vector<drawing::LayerFigures> before = layersOf(older.figures), after = layersOf(newer.figures);
  std::vector<bool> matched(before.size(), false);
  // Every layer's name is made once: one older layer at most for each.
  std::unordered_map<std::uint64_t, std::size_t> byName;
  // The tool fills the high 32 bits and the count the low: tool 2, count 1 gives 2 * 2^32 + 1.
  // Going through 32 bits first keeps a negative count from spilling its sign into the tool's
  // half.
  auto nameOf = [](const drawing::Layer& l) { return std::uint64_t(std::uint32_t(l.tool)) << 32 | std::uint32_t(l.count); };
  for (std::size_t k = 0; k < before.size(); ++k) byName.emplace(nameOf(before[k].layer), k);
  for (const drawing::LayerFigures& layer : after) {
    auto found = byName.find(nameOf(layer.layer));
    std::size_t k = found == byName.end() ? before.size() : found->second;
    // An index of before.size() means no older layer was found; it is tested first so that matched
    // is not read past its end.
    if (k == before.size() || matched[k]) {
      changes.layers.push_back({LayerChange::kAppears, {}, layer});
      continue;
    }
    matched[k] = true;
    if (!sameFigures(before[k], layer)) changes.layers.push_back({LayerChange::kChanged, before[k], layer});
  }
  for (std::size_t k = 0; k < before.size(); ++k)
    if (!matched[k]) changes.layers.push_back({LayerChange::kGoes, before[k], {}});
  changes.totalBefore = older.figures.total();
  changes.totalAfter = newer.figures.total();
  changes.totalChanged = !sameFigures(changes.totalBefore, changes.totalAfter);
  changes.extentsBefore = older.figures.extents();
  changes.extentsAfter = newer.figures.extents();
  changes.extentsChanged = !sameExtents(changes.extentsBefore, changes.extentsAfter);
}

}  // namespace trajecta::compare
