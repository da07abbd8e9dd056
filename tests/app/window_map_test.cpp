// The map as a surveyor works in it: the wheel zooms about the pointer, a drag moves the
// map, a double click goes back to the points; the readout's numbers are the command
// line's for the same point; a click shows a point's values; points outside the view
// are counted; a dense file leaves the coast, the zone's box and its label in sight, and
// the label stays in view however far the map is zoomed.

#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>

#include "app/map_view.h"
#include "text/utf8_text.h"
#include "window_support.h"

namespace {

// Control points in Pulau Pinang, WGS84 latitude and longitude, after a header line.
const std::string kPenang =
    "Station,Longitude,Latitude,Height\n"
    "PP01,100.3436,5.4206,4.85\n"
    "PP02,100.2686,5.4246,735.20\n"
    "PP03,100.2737,5.3996,61.40\n"
    "PP04,100.2768,5.2972,8.10\n"
    "PP05,100.2473,5.4719,6.35\n";

class WindowMap : public WindowTest {
 protected:
  // Opens `points` (with its header line), converts it and shows the map, in a window
  // made larger as a surveyor working on the map makes it.
  void ShowConverted(const std::string& points) {
    Open();
    dialog_->GetQtWidget()->resize(1200, 800);
    Browse(WriteFile("points.csv", points));
    Type(IDC_HEADER, "1");
    Convert();
    ClickCheckBox(IDC_SHOW_MAP);
    ASSERT_TRUE(WaitFor([&] { return Map()->isVisible() && Map()->height() > 300; }));
  }

  QWidget* Map() { return WidgetOf(IDC_MAP); }
  std::string Readout() {
    return qobject_cast<QLabel*>(WidgetOf(IDC_MAP_READOUT))->text().toStdString();
  }
  std::string ReadoutLine(int line) {
    std::istringstream lines(Readout());
    std::string text;
    for (int i = 0; i <= line; ++i) {
      if (!std::getline(lines, text)) return std::string();
    }
    return text;
  }
  MapProjection Projection() {
    return dialog_->m_mapPane.ProjectionFor(Map()->width(),
                                            Map()->height());
  }
  QPoint PixelOf(std::size_t record) {
    const MapPoint point = dialog_->MapPointsShown().at(record);
    const POINT pixel = Projection().ToPixel(point.lonDeg, point.latDeg);
    return {pixel.x, pixel.y};
  }

  void Wheel(QPoint at, int notches) {
    QWheelEvent wheel(at, Map()->mapToGlobal(QPointF(at)), QPoint(),
                      QPoint(0, notches * WHEEL_DELTA), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Map(), &wheel);
  }
  // A move with the left button held, as a drag makes it.
  void DragTo(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Map()->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Map(), &move);
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(Map(), Qt::LeftButton, {}, from);
    DragTo((from + to) / 2);
    DragTo(to);
    QTest::mouseRelease(Map(), Qt::LeftButton, {}, to);
  }
  QImage MapPicture() { return Map()->grab().toImage(); }
  // The points the map counts as outside its view.
  std::size_t Outside() {
    return DensityOf(dialog_->MapPointsShown(), Projection(), MapPane::kCellPixels).outside;
  }
};

double Distance(QPoint a, QPoint b) {
  return std::hypot(static_cast<double>(a.x() - b.x()), static_cast<double>(a.y() - b.y()));
}

// The wheel zooms about the pointer (the point beneath it stays, the others move away by
// 1.25 a notch), a drag carries the map with the pointer and chooses nothing, a double
// click goes back to the view of the points.
TEST_F(WindowMap, TheWheelZoomsADragMovesADoubleClickGoesBack) {
  ShowConverted(kPenang);
  const QPoint first = PixelOf(0), fourth = PixelOf(3);
  const double apart = Distance(first, fourth);
  ASSERT_GT(apart, 20) << "the points are spread over the map";

  Wheel(first, 1);
  EXPECT_FALSE(dialog_->m_mapPane.Following());
  EXPECT_LE(Distance(PixelOf(0), first), 1) << "the point under the pointer stays";
  EXPECT_NEAR(Distance(PixelOf(0), PixelOf(3)), 1.25 * apart, 2);
  Wheel(first, -2);
  EXPECT_NEAR(Distance(PixelOf(0), PixelOf(3)), apart / 1.25, 2);

  const QPoint before = PixelOf(3);
  Drag(before, before + QPoint(30, -20));
  EXPECT_LE(Distance(PixelOf(3), before + QPoint(30, -20)), 1) << "the map follows the drag";
  EXPECT_FALSE(dialog_->m_mapPane.chosen()) << "a drag is no click";

  QTest::mouseDClick(Map(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(dialog_->m_mapPane.Following());
  EXPECT_EQ(PixelOf(0), first);
  EXPECT_EQ(PixelOf(3), fourth);
}

// The position under the pointer, and the target's values there: the numbers are
// those tanjova-convert writes for that latitude and longitude on GDM2000, for grid and
// latitude/longitude targets and their decimals.
TEST_F(WindowMap, TheReadoutIsTheCommandLinesConversionOfThePointersPosition) {
  ShowConverted(kPenang);
  const std::string cliInput = (dir_ / "pointer.csv").string();
  const std::string cliOutput = (dir_ / "pointer-out.csv").string();
  struct Target {
    int entry;  // of the To list
    const char* xyDecimals;
    bool dms;
  };
  // Cassini-Soldner Geocentric, MRSO(Old), RSO Geocentric for Peninsular, WGS84.
  const Target targets[] = {{1, "7", false}, {4, "3", false}, {5, "2", false}, {6, "7", true}};
  for (const Target& target : targets) {
    Choose(IDC_TO, target.entry);
    Type(IDC_XY_DECIMALS, target.xyDecimals);
    if (Check(IDC_DMS)->isChecked() != target.dms) ClickCheckBox(IDC_DMS);
    for (const QPoint at : {QPoint(37, 23), QPoint(Map()->width() - 9, Map()->height() / 2)}) {
      QTest::mouseMove(Map(), at);
      const std::string line = ReadoutLine(0);
      std::smatch parts;
      static const std::regex kGrid("([0-9.]+)N ([0-9.]+)E GDM2000 \\| E (\\S+)  N (\\S+)");
      static const std::regex kLatLong(
          "([0-9.]+)N ([0-9.]+)E GDM2000 \\| Lat (\\S+)  Long (\\S+)");
      const bool grid = std::regex_match(line, parts, kGrid);
      ASSERT_TRUE(grid || std::regex_match(line, parts, kLatLong)) << line;
      const std::string lat = parts[1], lon = parts[2];
      const std::string x = grid ? parts[3] : parts[4], y = grid ? parts[4] : parts[3];

      // The position is the pointer's, to the millionth of a degree shown.
      const MapPosition position = Projection().ToPosition(at.x(), at.y());
      EXPECT_NEAR(std::stod(lon), position.lonDeg, 0.6e-6);
      EXPECT_NEAR(std::stod(lat), position.latDeg, 0.6e-6);

      std::ofstream(cliInput, std::ios::binary) << "P," << lon << "," << lat << ",0\n";
      const JobSettings shown = Settings();
      const std::string command =
          std::string(TANJOVA_CONVERT) + " -f GDM2000 -t '" +
          Combo(IDC_TO)->currentText().toStdString() + "' -n '" +
          Combo(IDC_NEGERI)->currentText().toStdString() + "' -d " +
          std::to_string(shown.datumYear) + " --xy-decimals " + target.xyDecimals +
          (target.dms ? " --dms" : "") + " -o " + cliOutput + " " + cliInput + " >/dev/null 2>&1";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      // The command line writes the degree sign of an ASCII file in Latin-1.
      std::string written;
      AppendAsUtf8(written, ReadBytes(cliOutput), TextEncoding::kLatin1);
      const std::string expected = "P," + x + "," + y + ",";
      EXPECT_EQ(written.substr(0, expected.size()), expected) << line << "\n" << written;
    }
  }
  // The pointer gone, the readout says how to use the map.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Map(), &leave);
  EXPECT_NE(ReadoutLine(0).find("Wheel: zoom"), std::string::npos) << Readout();
}

// A click on a point shows its identifier and its values as the list holds them; a
// click on nothing shows none, and new records forget the choice.
TEST_F(WindowMap, AClickOnAPointShowsItsIdentifierAndValues) {
  ShowConverted(kPenang);
  for (const std::size_t record : {2u, 4u, 0u}) {
    const QPoint at = PixelOf(record) + QPoint(1, -1);
    QTest::mouseClick(Map(), Qt::LeftButton, {}, at);
    ASSERT_EQ(dialog_->m_mapPane.chosen(), record);
    const int row = static_cast<int>(record);
    CListCtrl& list = List();
    const std::string expected =
        list.GetItemText(row, kIdListColumn) + ":  Long " + list.GetItemText(row, kXListColumn) +
        "  Lat " + list.GetItemText(row, kYListColumn) + "  Z(h) " +
        list.GetItemText(row, kZListColumn) + "  To Easting " +
        list.GetItemText(row, kConvertedXListColumn) + "  To Northing " +
        list.GetItemText(row, kConvertedYListColumn);
    EXPECT_EQ(ReadoutLine(1), expected);
  }
  EXPECT_EQ(ReadoutLine(1).substr(0, 5), "PP01:");
  QTest::mouseClick(Map(), Qt::LeftButton, {}, QPoint(2, Map()->height() - 2));
  EXPECT_FALSE(dialog_->m_mapPane.chosen());
  EXPECT_EQ(ReadoutLine(1), "");

  QTest::mouseClick(Map(), Qt::LeftButton, {}, PixelOf(1));
  ASSERT_TRUE(dialog_->m_mapPane.chosen());
  Type(IDC_SEC_DECIMALS, "3");  // a setting changed: the preview's records come back
  EXPECT_FALSE(dialog_->m_mapPane.chosen());
}

// A point off the peninsula is counted as outside the view from the start; zoomed onto
// one point, the others are.
TEST_F(WindowMap, PointsOutsideTheViewAreCounted) {
  ShowConverted(kPenang + "KK01,116.0735,5.9804,10.0\n");  // Kota Kinabalu
  ASSERT_EQ(dialog_->MapPointsShown().size(), 6u);
  EXPECT_EQ(Outside(), 1u);
  EXPECT_EQ(OutsideText(1), "1 point outside the view");
  EXPECT_EQ(OutsideText(12345), "12,345 points outside the view");
  EXPECT_EQ(OutsideText(0), "");
  for (int notch = 0; notch < 30; ++notch) Wheel(PixelOf(2), 1);  // to some 100 m across
  EXPECT_EQ(Outside(), 5u);
}

bool Reddish(QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; }
bool Near(QColor c, QColor d, int within) {
  return std::abs(c.red() - d.red()) <= within && std::abs(c.green() - d.green()) <= within &&
         std::abs(c.blue() - d.blue()) <= within;
}

// Thirty thousand points over Pulau Pinang: the coast still shows over them and the land
// shows through them; zoomed in far inside the zone's box, whose sides are then all off
// the view, its label is still drawn on the map.
TEST_F(WindowMap, ADenseFileLeavesTheCoastTheBoxAndItsLabelInSight) {
  std::string dense = "Station,Longitude,Latitude,Height\n";
  for (int i = 0; i < 30000; ++i) {
    dense += "D" + std::to_string(i) + "," + std::to_string(100.20 + (i % 173) * 0.0012) + "," +
             std::to_string(5.25 + (i / 173) * 0.0012) + ",1\n";
  }
  ShowConverted(dense);
  const QImage picture = MapPicture();
  // Within the points' square (the Pulau Pinang coast runs through it).
  const POINT northWest = Projection().ToPixel(100.20, 5.25 + 173 * 0.0012);
  const POINT southEast = Projection().ToPixel(100.20 + 172 * 0.0012, 5.25);
  const QRect square = QRect(QPoint(northWest.x, northWest.y), QPoint(southEast.x, southEast.y))
                           .adjusted(3, 3, -3, -3)
                           .intersected(picture.rect());
  ASSERT_GT(square.width(), 30);
  int coast = 0, solidPoints = 0, shaded = 0;
  for (int y = square.top(); y <= square.bottom(); ++y) {
    for (int x = square.left(); x <= square.right(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (Near(c, QColor(110, 110, 100), 12)) ++coast;
      if (c == QColor(20, 70, 200)) ++solidPoints;
      if (c.blue() > c.red() + 40 && c.blue() > c.green() + 40) ++shaded;
    }
  }
  EXPECT_GT(shaded, 1000) << "the points are drawn";
  EXPECT_EQ(solidPoints, 0) << "no point covers what lies beneath";
  EXPECT_GT(coast, 30) << "the coast is drawn over the points";

  // Deep inside Pulau Pinang's box, none of its sides in view.
  Wheel(PixelOf(15000), 12);
  const GeoBox shown = Projection().Shown();
  const AreaOfUse& box = kZoneAreas[static_cast<std::size_t>(Combo(IDC_NEGERI)->currentIndex())];
  ASSERT_TRUE(shown.westDeg > box.westDeg && shown.eastDeg < box.eastDeg &&
              shown.southDeg > box.southDeg && shown.northDeg < box.northDeg);
  const QImage zoomed = MapPicture();
  int red = 0;
  for (int y = 0; y < zoomed.height(); ++y) {
    for (int x = 0; x < zoomed.width(); ++x) red += Reddish(zoomed.pixelColor(x, y)) ? 1 : 0;
  }
  EXPECT_GT(red, 20) << "the zone's label";
}

// The records the job's report counts are drawn in amber over the others; a file without
// any has no amber on its map.
TEST_F(WindowMap, SuspectPointsAreDrawnInAmber) {
  const auto amber = [](const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        if (c.red() > c.green() + 40 && c.green() > c.blue() + 40) ++count;
      }
    }
    return count;
  };
  ShowConverted(kPenang);
  EXPECT_EQ(amber(MapPicture()), 0);
  ShowConverted(kPenang + "JB01,103.7414,1.4927,12.0\n");  // Johor Bahru: outside the zone
  EXPECT_GE(amber(MapPicture()), 4) << "a cell of 3 by 3 pixels, less its antialiased edges";
}

}  // namespace
