#pragma once
// A job view that keeps only what a test of files and failures looks at: the output
// path shown and the last failure.

#include <optional>
#include <string>
#include <string_view>

#include "job/job_view.h"

class QuietView : public tanjova::JobView {
 public:
  // A view that lists no records lets the job convert large inputs in chunks.
  explicit QuietView(bool listsRows = true) : listsRows_(listsRows) {}
  bool ListsRecordRows() const override { return listsRows_; }
  void ClearRecordRows() override {}
  void AddRecordRow(std::int64_t, std::string_view, std::string_view, std::string_view,
                    std::string_view, std::optional<std::string_view>) override {}
  void ShowOutputPath(std::string_view path) override { shown = path; }
  void ShowFailure(std::string_view message) override { failure = message; }

  std::string shown, failure;

 private:
  bool listsRows_;
};
