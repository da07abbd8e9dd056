// A point layer written on its own thread: what reaches the wrapped writer, and in which
// order, is what was given; a failure there comes back to the caller; Abort stops it.

#include "job/threaded_layer_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tanjova {
namespace {

// Records what it is asked to do, as one line per call; fails the write of record
// `failAt` (counted from 0) when given one.
class RecordingWriter final : public PointLayerWriter {
 public:
  RecordingWriter(std::vector<std::string>& calls, long failAt) : calls_(calls), failAt_(failAt) {}

  bool Open(const std::string& path, const std::string&, const LayerSystem&,
            const std::vector<LayerColumn>& columns, bool) override {
    calls_.push_back("open " + path + " " + std::to_string(columns.size()));
    return true;
  }
  bool AddColumn(const LayerColumn& column) override {
    calls_.push_back("column " + column.name + (column.numeric ? " number" : " text"));
    return true;
  }
  bool Write(const std::vector<LayerField>& fields, const LayerPoint* point) override {
    if (written_++ == failAt_) {
      error_ = "disk full";
      return false;
    }
    std::string call = "write";
    for (const LayerField& field : fields) {
      call += " " + std::string(field.text);
      if (field.hasNumber) call += "=" + std::to_string(field.number);
    }
    if (point != nullptr) {
      call += " @" + std::to_string(point->x) + "," + std::to_string(point->y);
      if (point->hasZ) call += "," + std::to_string(point->z);
    }
    calls_.push_back(call);
    return true;
  }
  bool Commit() override {
    calls_.push_back("commit");
    return true;
  }
  void Abort() override { calls_.push_back("abort"); }
  const std::string& error() const override { return error_; }

 private:
  std::vector<std::string>& calls_;
  const long failAt_;
  long written_ = 0;
  std::string error_;
};

// What the writer is given in `calls`, the same as the wrapped writer must see: records
// over several hand-overs, columns added between them and after the last, points with
// and without a height, and records without a place.
bool Feed(PointLayerWriter& writer, long records, std::vector<std::string>* expected) {
  if (!writer.Open("layer.gpkg", "layer", {}, {{"id", false}}, true)) return false;
  if (expected != nullptr) expected->push_back("open layer.gpkg 1");
  for (long i = 0; i < records; ++i) {
    if (i == 5000 || i == 9000) {
      const LayerColumn column{"extra" + std::to_string(i), i == 9000};
      if (!writer.AddColumn(column)) return false;
      if (expected != nullptr) {
        expected->push_back("column " + column.name + (column.numeric ? " number" : " text"));
      }
    }
    const std::string id = "P" + std::to_string(i);
    const std::string z = std::to_string(i % 100);
    std::vector<LayerField> fields{{id}, {z, static_cast<double>(i % 100), i % 3 != 0}};
    const LayerPoint point{100.0 + i, 2.0 + i, 5.0, i % 2 == 0};
    const bool placed = i % 7 != 0;
    if (!writer.Write(fields, placed ? &point : nullptr)) return false;
    if (expected != nullptr) {
      std::string call = "write " + id + " " + z;
      if (i % 3 != 0) call += "=" + std::to_string(static_cast<double>(i % 100));
      if (placed) {
        call += " @" + std::to_string(point.x) + "," + std::to_string(point.y);
        if (point.hasZ) call += "," + std::to_string(point.z);
      }
      expected->push_back(call);
    }
  }
  if (!writer.AddColumn({"last", false})) return false;
  if (expected != nullptr) expected->push_back("column last text");
  return true;
}

TEST(ThreadedLayerWriterTest, TheWrappedWriterGetsEveryCallInOrder) {
  for (long records : {0L, 1L, 4096L, 12345L}) {
    SCOPED_TRACE(records);
    std::vector<std::string> calls, expected;
    const auto writer = NewThreadedLayerWriter(std::make_unique<RecordingWriter>(calls, -1));
    ASSERT_TRUE(Feed(*writer, records, &expected));
    ASSERT_TRUE(writer->Commit()) << writer->error();
    expected.push_back("commit");
    EXPECT_EQ(calls, expected);
  }
}

TEST(ThreadedLayerWriterTest, AFailureOnTheThreadIsTheCallersAndNothingIsCommitted) {
  for (long failAt : {0L, 4095L, 4096L, 11000L}) {
    SCOPED_TRACE(failAt);
    std::vector<std::string> calls;
    const auto writer = NewThreadedLayerWriter(std::make_unique<RecordingWriter>(calls, failAt));
    const bool fed = Feed(*writer, 12345, nullptr);
    EXPECT_FALSE(fed && writer->Commit());
    EXPECT_EQ(writer->error(), "disk full");
    writer->Abort();
    EXPECT_EQ(writer->error(), "disk full");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "commit"), 0);
    EXPECT_EQ(calls.back(), "abort");
    // Nothing was written after the failing record.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("write", 0) == 0; }),
              failAt);
  }
}

TEST(ThreadedLayerWriterTest, AbortStopsTheThreadWithoutCommitting) {
  std::vector<std::string> calls;
  auto writer = NewThreadedLayerWriter(std::make_unique<RecordingWriter>(calls, -1));
  ASSERT_TRUE(Feed(*writer, 20000, nullptr));
  writer->Abort();
  writer.reset();  // and the destructor after it
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "commit"), 0);
  EXPECT_EQ(calls.back(), "abort");
}

}  // namespace
}  // namespace tanjova
