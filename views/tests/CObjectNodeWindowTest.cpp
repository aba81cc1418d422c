/*
 * Sends synthetic mouse input to CObjectNodeWindow and checks which node takes a drag, what its
 * indicator draws and when both are let go. A press is offered to the nodes; the one that holds
 * the point returns an indicator, moves go through Process, and the release runs StopDragging and
 * DragAction. Two file-wide counters of live indicators and finished actions tell a completed drag
 * from a cancelled one. With scale 2 and origin (10, 20), window point (100, 30) is canvas (45,
 * 5).
 */
#include "CObjectNodeWindow.h"
#include "ViewTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

enum { dragMove = 1 };

// Raised in StartDragging and lowered by the indicator's destructor, so zero means that each
// indicator made has been deleted.
int sIndicators = 0;
int sActions = 0;

// Follows a drag with an inverted 10 x 10 square at the current point.
class CSquareIndicator : public CNodeDragIndicator {
public:
  using CNodeDragIndicator::CNodeDragIndicator;
  ~CSquareIndicator() override { sIndicators--; }
  bool StartDragSelf(RealPoint& point) override
  {
    mDragType = DragT(dragMove);
    mCurrentPoint = point;
    Refresh(true);
    return true;
  }
  void Draw(CDC* dc) override
  {
    POINT at = TranslatePoint(mCurrentPoint);
    // R2_NOT inverts what lies under the square, so drawing it twice at one place restores the
    // pixels, and the brush's colour has no effect. The null pen leaves out the outline.
    int mode = dc->SetROP2(R2_NOT);
    CGdiObject* brush = dc->SelectStockObject(BLACK_BRUSH);
    CGdiObject* pen = dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(at.x, at.y, at.x + 10, at.y + 10);
    dc->SelectObject(pen);
    dc->SelectObject(brush);
    dc->SetROP2(mode);
  }
};

// A node that stands on the canvas square from (x, y), 20 units wide, and takes drags there.
class CSquareNode : public CObjectNode {
public:
  CSquareNode(CObjectDisplay* parent, CWnd* window, int x) : CObjectNode(parent), mWindow(window), mX(x) {}
  // Makes the indicator before the hit test, because the conversion to canvas units belongs to it.
  // The square is half open: the node at 40 takes x from 40 up to but not including 60. A refusal
  // deletes the indicator and returns null.
  CNodeDragIndicator* StartDragging(CPoint& point, double xScale, double yScale, int xOrigin, int yOrigin) override
  {
    auto* indicator = new CSquareIndicator(mWindow, xScale, yScale, xOrigin, yOrigin);
    sIndicators++;
    RealPoint canvas = indicator->TranslatePoint(point);
    if (canvas.x < mX || canvas.x >= mX + 20 || canvas.y < 0 || canvas.y >= 20 || !indicator->StartDrag(point)) {
      delete indicator;
      return nullptr;
    }
    return indicator;
  }
  void ProcessDragging(CNodeDragIndicator* indicator, CPoint& point, double, double, int, int) override
  {
    indicator->Process(point);
  }
  void StopDragging(CNodeDragIndicator* indicator, CPoint& point, double, double, int, int) override
  {
    indicator->EndDrag(point);
    // Copied here because the indicator is deleted once the drag is over, while the tests still
    // want its last point.
    mLast = indicator->GetCurrentPoint();
  }
  void DragAction(CNodeDragIndicator* indicator, double, double, int, int) override
  {
    EXPECT_NE(indicator, nullptr);
    sActions++;
  }
  CWnd* mWindow;
  int mX;
  RealPoint mLast{0, 0};
};

// Scale 2, origin (10, 20); nodes at canvas x 0 and 40.
class CSquaresWindow : public CObjectNodeWindow {
public:
  double GetXScale() override { return 2.0; }
  double GetYScale() override { return 2.0; }
  int GetXOrigin() override { return 10; }
  int GetYOrigin() override { return 20; }
  CObjectDisplay* CreateChildDisplay(CPersistObject* object) override
  {
    // The count is read before the new node joins, so the first node stands at 0 and the second at
    // 40.
    return object ? new CSquareNode(this, this, 40 * GetChildDisplayCount()) : nullptr;
  }
  void DrawBackground(CDC* dc) override
  {
    CRect client;
    GetClientRect(&client);
    // White, so that an inverted pixel is exactly black.
    dc->FillSolidRect(&client, RGB(255, 255, 255));
  }
};

QImage Picture(CWnd& window)
{
  // One fixed pixel format lets whole pictures be compared and pixel() be checked against qRgb.
  return WidgetOf(window)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(CNodeDragIndicatorTest, CanvasAndWindowPointsConvertByScaleAndOrigin)
{
  // Converting needs no window. Canvas to window is 10 * 2 + 10 = 30; the other way, (9 - 10) / 2
  // = -0.5 keeps its fraction.
  CNodeDragIndicator indicator(nullptr, 2.0, 2.0, 10, 20);
  struct {
    POINT window;
    RealPoint canvas;
  } cases[] = {{{30, 60}, {10, 20}}, {{10, 20}, {0, 0}}, {{9, 19}, {-0.5, -0.5}}, {{0, 0}, {-5, -10}}};
  for (auto& c : cases) {
    RealPoint canvas = indicator.TranslatePoint(c.window);
    EXPECT_DOUBLE_EQ(canvas.x, c.canvas.x);
    EXPECT_DOUBLE_EQ(canvas.y, c.canvas.y);
    POINT back = indicator.TranslatePoint(c.canvas);
    EXPECT_EQ(back.x, c.window.x);
    EXPECT_EQ(back.y, c.window.y);
  }
  // Rounded to the nearest pixel on either side of the origin.
  struct {
    RealPoint canvas;
    POINT window;
  } rounded[] = {{{10.3, 20.3}, {31, 61}}, {{-5.3, -10.3}, {-1, -1}}, {{-5.2, -10.2}, {0, 0}}, {{-5.25, -10.25}, {0, 0}}};
  // -5.3 gives -0.6 and goes to -1, where cutting off the fraction would give 0; the exact half,
  // -0.5 from -5.25, goes up to 0.
  for (auto& r : rounded) {
    POINT window = indicator.TranslatePoint(r.canvas);
    EXPECT_EQ(window.x, r.window.x) << r.canvas.x;
    EXPECT_EQ(window.y, r.window.y) << r.canvas.y;
  }
}

TEST(CNodeDragIndicatorTest, PointsFourApartAreClose)
{
  // Each axis is measured for itself: (4, -4) passes although its straight distance is about 5.7,
  // while 5 along one axis fails.
  POINT a{10, 10}, four{14, 6}, five{15, 10}, fiveDown{10, 15};
  EXPECT_TRUE(CNodeDragIndicator::CloseTo(a, four));
  EXPECT_FALSE(CNodeDragIndicator::CloseTo(a, five));
  EXPECT_FALSE(CNodeDragIndicator::CloseTo(a, fiveDown));
  RealPoint p{0.5, 0.5}, q{4.5, -3.5}, r{0.5, 5.6};
  EXPECT_TRUE(CNodeDragIndicator::CloseTo(p, q));
  EXPECT_FALSE(CNodeDragIndicator::CloseTo(p, r));
  // Without a drag nothing is drawn or moved.
  CNodeDragIndicator idle(nullptr, 1, 1, 0, 0);
  EXPECT_FALSE(idle.EndDrag(p));
  idle.Process(q);
  EXPECT_DOUBLE_EQ(idle.GetCurrentPoint().x, 0);
}

class CObjectNodeWindowTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The counters outlive a fixture, so each test starts them afresh.
    sIndicators = sActions = 0;
    for (const char* name : {"one", "two"})
      mList.Add(new CNamedItem(name));
    ASSERT_TRUE(mCanvas.CreateEx(0, AfxWndClassName(), "canvas", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100),
                                 &mFrame, 7));
    mCanvas.SetObject(&mList);
    ASSERT_EQ(mCanvas.GetChildDisplayCount(), 2);
  }
  void TearDown() override { mCanvas.DestroyWindow(); }

  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) { SendMouse(WidgetOf(mCanvas), type, at, buttons); }

  CTestFrame mFrame;
  CPersistList mList{true};
  CSquaresWindow mCanvas;
};

TEST_F(CObjectNodeWindowTest, HandlesAreTheDisplaysThemselves)
{
  CObjectDisplay* second = mCanvas.GetChildDisplay(1);
  // The cast compiles only where long can hold a pointer.
  EXPECT_EQ(second->GetDisplayHandle(), reinterpret_cast<long>(second));
  EXPECT_EQ(mCanvas.FindDisplayFromHandle(reinterpret_cast<long>(second)), second);
}

TEST_F(CObjectNodeWindowTest, AClickNoNodeTakesStartsNoDragAndCapturesNothing)
{
  QImage before = Picture(mCanvas);
  Mouse(QEvent::MouseButtonPress, QPoint(60, 30), Qt::LeftButton);  // canvas (25, 5): between the nodes
  EXPECT_EQ(mCanvas.GetDraggedNode(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(sIndicators, 0);
  Mouse(QEvent::MouseButtonRelease, QPoint(60, 30), Qt::NoButton);
  EXPECT_EQ(sActions, 0);
  EXPECT_EQ(Picture(mCanvas), before);
}

TEST_F(CObjectNodeWindowTest, ADragFollowsTheMouseAndItsIndicatorGoesWithTheRelease)
{
  QImage before = Picture(mCanvas);
  // Canvas (45, 5) lies on the second node.
  Mouse(QEvent::MouseButtonPress, QPoint(100, 30), Qt::LeftButton);
  auto* node = static_cast<CSquareNode*>(mCanvas.GetChildDisplay(1));
  ASSERT_EQ(mCanvas.GetDraggedNode(), node);
  EXPECT_EQ(GetCapture(), mCanvas.m_hWnd);
  // Valid until the release, which deletes it; the checks after that go through the window and the
  // node.
  auto* indicator = static_cast<CSquareIndicator*>(mCanvas.GetIndicator());
  ASSERT_NE(indicator, nullptr);
  EXPECT_TRUE(indicator->IsShown());
  // The square starts at the pressed point (100, 30), so (105, 35) lies inside it.
  EXPECT_EQ(Picture(mCanvas).pixel(105, 35), qRgb(0, 0, 0));

  // This is canvas (65, 15), beyond the node's end at 60: the bounds count at the press, not
  // during the drag.
  Mouse(QEvent::MouseMove, QPoint(140, 50), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(indicator->GetCurrentPoint().x, 65);
  EXPECT_DOUBLE_EQ(indicator->GetCurrentPoint().y, 15);
  QImage moved = Picture(mCanvas);
  EXPECT_EQ(moved.pixel(105, 35), qRgb(255, 255, 255));
  EXPECT_EQ(moved.pixel(145, 55), qRgb(0, 0, 0));

  Mouse(QEvent::MouseButtonRelease, QPoint(140, 50), Qt::NoButton);
  EXPECT_EQ(sActions, 1);
  EXPECT_EQ(sIndicators, 0);
  EXPECT_EQ(mCanvas.GetIndicator(), nullptr);
  EXPECT_EQ(mCanvas.GetDraggedNode(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_DOUBLE_EQ(node->mLast.x, 65);
  EXPECT_EQ(Picture(mCanvas), before);

  // The next drag has an indicator of its own.
  Mouse(QEvent::MouseButtonPress, QPoint(20, 30), Qt::LeftButton);
  EXPECT_EQ(mCanvas.GetDraggedNode(), mCanvas.GetChildDisplay(0));
  EXPECT_EQ(sIndicators, 1);
  Mouse(QEvent::MouseButtonRelease, QPoint(20, 30), Qt::NoButton);
  EXPECT_EQ(sIndicators, 0);
}

TEST_F(CObjectNodeWindowTest, ALostCaptureEndsTheDragAndErasesTheIndicator)
{
  QImage before = Picture(mCanvas);
  Mouse(QEvent::MouseButtonPress, QPoint(100, 30), Qt::LeftButton);
  ASSERT_NE(mCanvas.GetIndicator(), nullptr);
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, AfxWndClassName(), "other", WS_POPUP | WS_VISIBLE, 300, 0, 50, 50, nullptr, nullptr));
  // Taking the capture away cancels: the indicator is erased and deleted, but no DragAction runs.
  other.SetCapture();
  EXPECT_EQ(mCanvas.GetDraggedNode(), nullptr);
  EXPECT_EQ(mCanvas.GetIndicator(), nullptr);
  EXPECT_EQ(sIndicators, 0);
  EXPECT_EQ(sActions, 0);
  EXPECT_EQ(Picture(mCanvas), before);
  // The release that follows is no drag's.
  Mouse(QEvent::MouseButtonRelease, QPoint(100, 30), Qt::NoButton);
  EXPECT_EQ(sActions, 0);
  // The capture is not part of the fixture, so it is given up here for the next test to start with
  // none.
  ReleaseCapture();
}

} // namespace
