// tanjova._core: the compiled half of the Python package. It reads float64 buffers in
// place, converts with the job's routes without holding the GIL, and runs the job on
// files; the package's __init__.py gives it pyproj's shapes.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_conversion.h"
#include "point_arrays.h"
#include "routes/catalogue.h"
#include "routes/zones.h"
#include "system_pair.h"

namespace py = pybind11;

namespace tanjova {

namespace {

using Doubles = py::array_t<double, 0>;  // float64 only: never converted here, never copied

// Only the shape and strides are copied. The view points into the array's own buffer, so it must
// not outlive the array.
StridedDoubles ViewOf(const Doubles& array) {
  return StridedDoubles(
      array.data(), std::vector<std::ptrdiff_t>(array.shape(), array.shape() + array.ndim()),
      std::vector<std::ptrdiff_t>(array.strides(), array.strides() + array.ndim()));
}

std::vector<py::ssize_t> ShapeOf(const Doubles& array) {
  return std::vector<py::ssize_t>(array.shape(), array.shape() + array.ndim());
}

// Whole shapes are compared, so (2,3) against (3,2) is refused even though the element counts
// match. The message uses the Python argument names.
void RequireSameShape(const Doubles& x, const Doubles& other, const char* name) {
  if (ShapeOf(x) != ShapeOf(other)) {
    throw std::invalid_argument(std::string("xx and ") + name + " differ in shape");
  }
}

py::tuple Transform(const SystemPair& pair, const Doubles& x, const Doubles& y,
                    const std::optional<Doubles>& z, bool inverse, int threads) {
  RequireSameShape(x, y, "yy");
  if (z) RequireSameShape(x, *z, "zz");
  // The outputs are new C-ordered arrays of x's shape, and StridedDoubles counts points in C
  // order. Index i of an input therefore lands at index i of each output, whatever the input
  // strides.
  Doubles outX(ShapeOf(x)), outY(ShapeOf(x));
  const StridedDoubles viewX = ViewOf(x), viewY = ViewOf(y);
  const std::optional<StridedDoubles> viewZ = z ? std::optional(ViewOf(*z)) : std::nullopt;
  const PointOutputs out{outX.mutable_data(), outY.mutable_data()};
  {
    // Without the GIL, only raw pointers and views are used. The input arrays stay alive through
    // the caller's references.
    py::gil_scoped_release released;
    // Each thread gets a disjoint index range, so writes into the outputs never overlap.
    ForEachRange(viewX.size(), ThreadsFor(viewX.size(), threads),
                 [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
                   pair.Convert(inverse, viewX, viewY, viewZ ? &*viewZ : nullptr, begin, end, out);
                 });
  }
  return py::make_tuple(outX, outY);
}

py::array_t<std::uint8_t> Check(const SystemPair& pair, const Doubles& x, const Doubles& y,
                                const std::optional<Doubles>& z, bool inverse, int threads) {
  RequireSameShape(x, y, "yy");
  if (z) RequireSameShape(x, *z, "zz");
  // The result is one byte per point, shaped like the input. 0 means inside the area; otherwise it
  // holds one of the flags exported below.
  py::array_t<std::uint8_t> flags(ShapeOf(x));
  const StridedDoubles viewX = ViewOf(x), viewY = ViewOf(y);
  const std::optional<StridedDoubles> viewZ = z ? std::optional(ViewOf(*z)) : std::nullopt;
  std::uint8_t* out = flags.mutable_data();
  {
    py::gil_scoped_release released;
    ForEachRange(viewX.size(), ThreadsFor(viewX.size(), threads),
                 [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
                   pair.Check(inverse, viewX, viewY, viewZ ? &*viewZ : nullptr, begin, end, out);
                 });
  }
  return flags;
}

// The report of a job as a dict: per kind, its count and first lines.
py::dict KindsOf(const JobReport& report) {
  // The names are indexed by SuspectKind's integer value, so they must follow that enum's order.
  static constexpr const char* kKindNames[kSuspectKindCount] = {
      "no_number", "outside_zone", "outside_peninsula", "no_result", "passed_over"};
  py::dict kinds;
  for (int k = 0; k < kSuspectKindCount; ++k) {
    const JobReport::Tally& tally = report.Of(static_cast<SuspectKind>(k));
    py::list lines;
    // At most kLinesKept lines are read. A kind counted 3 times with a larger kLinesKept gives 3
    // lines, and a larger count gives kLinesKept.
    for (std::int64_t i = 0; i < std::min<std::int64_t>(tally.count, JobReport::kLinesKept); ++i) {
      lines.append(tally.lines[static_cast<std::size_t>(i)]);
    }
    kinds[kKindNames[k]] = py::make_tuple(tally.count, py::tuple(lines));
  }
  return kinds;
}

py::dict ConvertFileToDict(const std::string& input, const std::vector<std::string>& options) {
  FileConversion result;
  {
    py::gil_scoped_release released;
    // The job runs without the GIL. Every Python object is built afterwards, once the GIL is held
    // again.
    result = ConvertFile(input, options);
  }
  // This is indexed by Outcome's integer value, in the enum's declared order: converted, usage,
  // file_failed, suspect.
  static constexpr const char* kOutcomes[] = {"converted", "usage", "file_failed", "suspect"};
  py::dict dict;
  dict["outcome"] = kOutcomes[static_cast<int>(result.outcome)];
  dict["message"] = result.message;
  dict["output"] = result.outputPath;
  dict["kinds"] = KindsOf(result.report);
  dict["messages"] = result.reportMessages;
  dict["notes"] = result.notes;
  return dict;
}

}  // namespace

}  // namespace tanjova

PYBIND11_MODULE(_core, m) {
  using namespace tanjova;
  m.doc() = "The compiled half of tanjova; use the package's names instead.";
  m.attr("__version__") = TANJOVA_VERSION;
  // The flag values are exported as plain ints so Python can test the bytes that check() returns.
  m.attr("OUTSIDE_ZONE") = static_cast<int>(kFlagOutsideZone);
  m.attr("OUTSIDE_PENINSULA") = static_cast<int>(kFlagOutsidePeninsula);
  m.attr("NO_RESULT") = static_cast<int>(kFlagNoResult);

  m.def("systems",
        [] { return std::vector<std::string>(kSystemNames.begin(), kSystemNames.end()); });
  m.def("zones", [] { return std::vector<std::string>(kZoneNames.begin(), kZoneNames.end()); });

  // The constructor parses its arguments through the command line. A refused pair throws
  // std::invalid_argument, which pybind11 raises as ValueError.
  py::class_<SystemPair>(m, "SystemPair")
      .def(py::init<const std::string&, const std::string&, const std::string&, int, bool>(),
           py::arg("source"), py::arg("target"), py::arg("zone"), py::arg("datum"),
           py::arg("use_height"))
      .def_property_readonly(
          "source", [](const SystemPair& p) { return std::string(NameOf(p.settings().source)); })
      .def_property_readonly(
          "target", [](const SystemPair& p) { return std::string(NameOf(p.settings().target)); })
      .def_property_readonly(
          "zone", [](const SystemPair& p) { return std::string(ZoneName(p.settings().zone)); })
      .def_property_readonly("datum", [](const SystemPair& p) { return p.settings().datumYear; })
      .def_property_readonly("use_height",
                             [](const SystemPair& p) { return p.settings().useHeight; })
      .def_property_readonly("area_of_use",
                             [](const SystemPair& p) {
                               // The four bounds come in the order west, south, east, north.
                               const auto area = p.AreaOfUse();
                               return py::make_tuple(area[0], area[1], area[2], area[3]);
                             })
      .def("explain", &SystemPair::Explain, py::arg("inverse"))
      .def("transform", &Transform, py::arg("xx"), py::arg("yy"), py::arg("zz"), py::arg("inverse"),
           py::arg("threads"))
      .def("check", &Check, py::arg("xx"), py::arg("yy"), py::arg("zz"), py::arg("inverse"),
           py::arg("threads"));

  m.def("convert_file", &ConvertFileToDict, py::arg("path"), py::arg("options"));
}
