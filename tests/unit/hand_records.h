// Records made by hand, as the converter notes them, and what the drawing
// makes of them, for the tests of drawing/ (pen_test.cc, figures_test.cc).
#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/figures.h"
#include "drawing/pen.h"
#include "engine/record_stream.h"

namespace trajecta::drawing {

inline Record chain(RecordKind kind, Point3 at, long long block = 0) {
  Record r;
  r.kind = kind;
  r.at = at;
  r.block = block;
  return r;
}
inline Record open(Point3 at) { return chain(RecordKind::kChainOpen, at); }
inline Record point(Point3 at, long long block) { return chain(RecordKind::kChainPoint, at, block); }
inline Record reopen(Point3 at, long long block) { return chain(RecordKind::kChainReopen, at, block); }
inline Record restart(Point3 at, long long block) { return chain(RecordKind::kChainRestart, at, block); }
inline Record close() { return chain(RecordKind::kChainClose, {}); }
inline Record defaultLayer() { return chain(RecordKind::kDefaultLayer, {}); }
inline Record white() { return chain(RecordKind::kWhiteColour, {}); }
inline Record toolLayer(int tool, int count) {
  Record r = chain(RecordKind::kToolLayer, {});
  r.tool = tool;
  r.count = count;
  return r;
}
inline Record toolColour(int tool) {
  Record r = chain(RecordKind::kToolColour, {});
  r.tool = tool;
  return r;
}
// An arc record as the converter notes it: for G3 `at` is the block's start
// and (endX, endY) its end; for G2 (`clockwise`) the other way round.
inline Record arc(Point3 at, double endX, double endY, double radius, bool clockwise = false,
           long long block = 7) {
  Record r = chain(RecordKind::kArc, at, block);
  r.endX = endX;
  r.endY = endY;
  r.radius = radius;
  r.clockwise = clockwise;
  return r;
}
inline Record notDrawn(Point3 at, NotDrawnReason reason, long long block) {
  Record r = chain(RecordKind::kNotDrawn, at, block);
  r.reason = reason;
  return r;
}

// What the records draw, in order: elements and omissions.
struct Drawing {
  std::vector<Element> elements;
  std::vector<Omission> omissions;
};

inline Drawing drawAll(const std::vector<Record>& records) {
  Drawing d;
  Pen pen;
  for (std::size_t k = 0; k < records.size(); ++k) {
    Record r = records[k];
    r.blockIndex = int(k);
    Element e;
    Omission o;
    switch (draw(pen, r, e, o)) {
      case Drawn::kElement: d.elements.push_back(e); break;
      case Drawn::kOmission: d.omissions.push_back(o); break;
      case Drawn::kNothing: break;
    }
  }
  return d;
}

// Hands `records` to `f` as a stream does, in batches of two records, so
// that every figure is added up over batches.
inline void follow(Figures& f, const std::vector<Record>& records) {
  auto stream = std::make_unique<RecordStream>();
  stream->workers = 0;
  stream->batchRecords = 2;
  stream->addWriter(f);
  stream->begin();
  for (const Record& r : records) stream->add(r);
  stream->finish();
}

inline std::string nameOf(const Layer& layer) {
  char name[kLayerNameSize];
  return std::string(name, std::size_t(layerName(layer, name)));
}

inline void expectPoint(const Point3& got, const Point3& want, const std::string& what) {
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
  EXPECT_EQ(got.z, want.z) << what;
}

inline void expectNear(double got, double want, const std::string& what) {
  EXPECT_NEAR(got, want, 1e-9 * std::fmax(1, std::fabs(want))) << what;
}

}  // namespace trajecta::drawing
