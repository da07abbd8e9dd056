#pragma once
// The document around an output file's records, for each output format: what comes
// before the first record (a CSV input's byte-order mark, the KML or GeoJSON header), the
// rule between records (GeoJSON's first Feature goes without the separator that every
// other one takes) and what comes after the last (the KML or GeoJSON footer). The one
// place that knows them; record lines come from the record writers.

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/point_file_layout.h"
#include "text/utf8_text.h"

namespace tanjova {

class PointDocument {
 public:
  // `name` is the document's name (KML), `encoding` the text's, `byteOrderMark` whether
  // the input started with a UTF-8 byte-order mark (kept in CSV).
  PointDocument(OutputFormat format, std::string_view name, TextEncoding encoding,
                bool byteOrderMark);

  // Appends what goes before the records.
  void AppendStart(std::string& out) const;

  // The records' output, appended by the record writers in a run, as the document takes
  // it: `records` less the separator before the document's first Feature.
  std::string_view Records(std::string_view records);
  // The same for one record just appended to `out` from `recordStart` on: the separator
  // is taken out of `out`.
  void TakeRecord(std::string& out, std::size_t recordStart) {
    if (pendingSeparator_.empty()) return;
    out.erase(recordStart, pendingSeparator_.size());
    pendingSeparator_ = {};
  }

  // Appends what goes after the records.
  void AppendEnd(std::string& out) const;

 private:
  OutputFormat format_;
  std::string_view name_;
  TextEncoding encoding_;
  bool byteOrderMark_;
  std::string_view pendingSeparator_;  // before the first record written, which takes none
};

}  // namespace tanjova
