// The dungeon editor: one full-screen panel on the object "editMap" with a 3D edit scene
// beside it. It holds the open dungeon (card and editor map), the edit scene that shows it,
// the edit state of the tools, the undo history and the screen around the map.
//
// The class is several files, one a concern, in the order a touch travels:
//   document.cpp    opening, building, saving and leaving (the document)
//   scene.cpp       terrain objects, event holders and initial-state previews
//   testplay.cpp    test play, capture window and thumbnail
//   input.cpp       the per-frame step, touches, the tap delay and the camera
//   picking.cpp     turning a touch into a cell (checkGrid, checkObj)
//   operations.cpp  painting, erasing, filling, placing, selecting, moving, linking, targets
//   undo.cpp        the undo history
//   screen.cpp      modes, tools, palette and the help line
//   selection.cpp   selection box, outline, rotation arrow, target marks and link lines
//   panel.cpp       the event panel, the colour window and the texts
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "engine/render/components.h"
#include "engine/scene/object.h"
#include "data/catalogue.h"
#include "data/dungeon.h"
#include "data/eventData.h"
#include "app/common/uiBase.h"
#include "play/field/terrain.h"
#include "editor/undo.h"

namespace zmk {

class barZoom;
class partsColorWin;
enum class TouchInfo : int;

// Names one placed event of the open map the way links name their targets: by its cell
// index and part id (one cell never holds two events of one part). An event that moves is
// renamed, and so is every link to it.
struct eventRef {
  int32_t mapid = -1;
  int32_t id = 0;
  explicit operator bool() const { return mapid >= 0; }
  bool operator==(const eventRef&) const = default;
  static eventRef of(const localEvent& e) { return {e.mapid, e.id}; }
  bool names(const localEvent& e) const { return e.mapid == mapid && e.id == id; }
};

// What the editor needs of the maker's dungeon list, which opens it: the slot being edited
// and the window to go back to. The list hands these in before it opens the editor.
struct makeListLink {
  std::function<int()> nowBoxNumber;                       // index into MyData.myBox
  std::function<void(const dungeonCard& card)> setDetail;  // reopens the dungeon's window
};

// What the editor asks of the app around it, handed in by the launch. An unset hook falls
// back to the scene's own object of that name ("dialog", "messageView"), or does nothing.
struct editorHost {
  std::function<void()> saveMydata;  // stores the save record (not forced to disk)
  // The modal dialog's question with OK and Cancel.
  std::function<void(const std::string& text, std::function<void(bool)> answer)> askDialog;
  // The speech window with a text, then a once-only tutorial by key.
  std::function<void(const std::string& text)> viewMessage;
  std::function<void(const std::string& key, std::vector<std::string> pages)> viewTutorial;
};

// The editor's tools, by their codes in selectedTool.
namespace editTool {
enum : int {
  none = 0,
  select = 1,  // select, drag and turn an event
  pen = 2,     // paint terrain or place an event
  eraser = 3,
  cameraPan = 4,
  zoomDrag = 5,
  link = 6,
  target = 7,
  thumbnail = 8,
};
}  // namespace editTool

// The two editing modes, by their codes in editMode; a part's mode uses the same codes (and 2
// for the start and the goal, which no mode lists).
namespace editorMode {
enum : int { terrain = 0, events = 1 };
}  // namespace editorMode

// The start and the goal, by their saved ids: neither can be erased.
inline bool isStartOrGoal(int32_t originalID) { return originalID == action::start || originalID == action::stairsUp; }

// Why a stored editor map cannot be opened; nothing when it can.
std::optional<std::string> checkEditMap(const mapDataLocal& map, const dungeonCard& card, const mapparts& catalogue);

class editMapController : public _UIbase {
public:
  // Layers of the edit scene's pick planes and objects.
  static constexpr float cellSize = 1.6f;
  static constexpr int noCell = -1;
  static constexpr int targetNotChosen = 99999;
  static constexpr int contentCodes = 6;  // none, arrows, bombs, a wand, an item box, a key
  static constexpr float tapDelayTerrain = 0.07f, tapDelayEvents = 0.0001f;
  // The editor's opaque bars, in canvas units from the screen's edges (the short side is 960):
  // the map is drawn and touched only between them. In landscape the button strip along the
  // bottom lets the map show through but takes the touches.
  static constexpr float portraitTopBar = 337.f, portraitBottomBar = 320.f;
  static constexpr float landscapeTopBar = 215.f, landscapeSideBar = 260.f, landscapeButtonStrip = 120.f;
  // The parts the pen starts from in each mode.
  static constexpr int firstTerrainPart = 1, firstEventPart = partId::lever;

  editMapController();

  // ---- Who opens the editor (the maker's list) and what it runs on.
  makeListLink makeListPanelRef;
  editorHost host;

  // ---- Scene references, found when the editor enters the scene (document.cpp).
  engine::Handle<engine::Object> thumbcamera;  // thumbnail frame shown with tool 8
  engine::Handle<engine::Object> gameCamera;   // the play camera, hidden while a dungeon is open
  engine::Handle<engine::Object> rotDirection;
  engine::Handle<engine::Camera> mapCamera;
  engine::Handle<engine::Camera> viewCamera;  // draws what mapCamera sees where the bars leave room
  engine::Handle<engine::Camera> capCamera;
  engine::Handle<engine::Object> mapCameraTarget;
  engine::Handle<engine::Object> selectBox;
  engine::Handle<engine::Object> lineCanvas;
  engine::Handle<engine::Object> mapEdit;  // "mapLayer", "eventLayer", "grids", "worldPlane"
  engine::Handle<engine::Object> flash;
  barZoom* zoomBarObj = nullptr;
  partsColorWin* partsColorWindow = nullptr;

  // ---- The document (document.cpp).
  dungeonCard card;
  std::optional<mapDataLocal> map;  // none while the editor is closed
  mapparts mapParts;
  std::vector<mapTable> mapTableData;
  std::vector<int32_t> mapchip;  // terrain template numbers that exist: element n-1 = "mapchips/m"+n
  bool active = false;           // input is taken only while set
  bool lastModify = false;       // unsaved changes
  bool firstTime = false;        // a dungeon is being opened: no help texts
  float editTime = 0.f;
  engine::RoutineHandle loadRoutine;  // the running setLoadedMap

  // ---- Mode, tools and palette (screen.cpp).
  int editMode = editorMode::terrain;
  int currentTab = 0;
  int TABMAX = 5;
  parts* currentParts = nullptr;  // a row of mapParts, whose nowColor is the next placement's colour
  int selectedTool = editTool::pen;
  int lastParts = -1;
  bool bottomViewMode = true;
  engine::RoutineHandle txcoid;

  // ---- Touches and camera (input.cpp, picking.cpp).
  bool nowTwofinger = false;
  bool oneFinger = false;
  bool nowDragMove = false;
  bool inAreaToch = false;
  bool tapCanceled = false;
  bool zoomon = false;
  bool cameraView = false;  // true: top view
  bool checkObjTrue = false;
  int px = 0, py = 0;
  engine::Vec3 tapStartPoint{0.f}, tapStartPoint2{0.f};
  float originalFingerDistance = 0.f, fingerDiff = 0.f;
  float cameraZoomPercent = 0.3f;
  static constexpr float zoomUnset = -1.f;  // the next initialize applies the default zoom
  float cameraZoomTemp = zoomUnset;
  engine::Vec3 mapCameraTemp{0.f};
  engine::RoutineHandle tapCoroutine;
  bool toolStarted = false;  // the current touch ran its tool's start step

  // ---- Edit operations (operations.cpp).
  bool moved = false;
  bool drawed = false;
  int lastx = noCell, lasty = noCell;
  engine::Vec3 startPoint{0.f}, endPoint{0.f};
  engine::Vec3 lastPos{0.f}, lastErasePoint{0.f};
  engine::Vec3 selectObjFirst{0.f};
  int dragToXY = noCell;  // the free cell a drag reached; noCell until the event is dragged
  bool permitionBeforeDone = false;

  // ---- Selection, links and targets (selection.cpp).
  eventRef nowSelectedEvent;
  eventRef lastSelectEvent;
  std::vector<eventRef> nowSelectedEventMulti;
  bool selectBottom = false;
  bool linkDoneFlg = false;
  eventRef linkEventtmp;

  // ---- Undo (undo.cpp).
  std::vector<undo> undoData;
  int undoId = 0;
  bool nowUndo = false;
  bool editUnrecorded = false;  // the last edit has made no step (yet)
  std::vector<paintPoint> putxy;
  std::vector<localEvent> templinkedEv;

  // ---- See-through terrain (scene.cpp).
  bool hideMode = false;
  // ---- Terrain painted or erased since its tiles' closed sides were last worked out (scene.cpp).
  bool terrainSidesStale = false;

  // ---- Test play and capture (testplay.cpp).
  bool gridVisible = true;
  bool captureWindow = false;
  std::vector<uint8_t> targetTexture;  // RGB rows, top first
  glm::ivec2 targetSize{0};

  // ======== Edit lifecycle and document (document.cpp)
  // A new dungeon of that size in the maker's current slot, written at once.
  void newFile(const std::string& name, const std::string& comment, int sizex, int sizey);
  // Opens a saved dungeon. False, with the reason shown to the maker and the editor left
  // closed, when its map cannot be read, does not fit its card or holds what the editor does
  // not know (parts, colours, cells or targets outside the grid, links in a circle); the
  // files are not touched.
  bool loadAndInit(const dungeonCard& dc);
  // Reloads the map of card and rebuilds the scene (after a test play); false as above.
  bool loadAndInit(bool retuenPreview);
  void initialize();
  void setPlayerAndGoal();
  void setAndLoad();
  void makeGrid();
  void makeGridLines(engine::Object& grids);
  engine::Routine setLoadedMap();
  void relink();
  // Writes card and map and enters the slot. False after showing message 671; the
  // document, lastModify and the slot stay as they were. False too, and silent, while no
  // dungeon is open.
  bool save();
  // Writes the card alone; false when it cannot be written.
  bool saveCard();
  void deleteAll();
  void sendEditTime();
  void clickSave();
  void clickQuit();
  // Leaving: with unsaved changes asks to save; when that save fails the editor stays open.
  void quit();
  void hideStart() override;
  engine::Routine hideWhenFree();  // hideStart once no panel's slide is under way
  void showDone() override {}
  void hideDone() override {}
  // The folder of the open dungeon under the user folder, with the trailing "/".
  std::string folder() const;
  // The steps of opening: the edit scene's root, reading and checking the map, building.
  void makeEditScene();
  void makeViewCamera(engine::Camera& map);
  void followMapCamera();
  bool readMap();
  void openLoadedMap();
  // The part the pen starts with once a map is built: terrain part 1 in terrain mode, none
  // in events mode, so a terrain part is never placed as an event.
  parts* partFittingMode();

  // ======== Edit-scene objects and initial-state previews (scene.cpp)
  void putParts(engine::Vec3 posxy, int x, int y, bool isTool = true);
  // Takes the cell's terrain away, object and value; its neighbours show their sides again.
  void clearTerrain(int cell);
  engine::Object* makeEventObject(engine::Vec3 posxy, int x, int y, int actionID, int c, int id);
  engine::Object* makeEventObject(const localEvent& e);
  void rePlaceEventObject();
  void setInitPosition(float x, float y);
  void setInitPosition(int x, int y);
  engine::Routine make2Door(std::string es, bool initpos);
  engine::Routine downBridge(std::string es, bool initpos);
  void changeHideMode(bool mode);
  void clickHideButton();
  // Tells each floor tile which of its sides abut a tile of the same model, whose faces there
  // need no drawing; once a frame after a paint or an erase.
  void closeTerrainSides();
  // The edit scene's parts: "mapLayer/m"+cell, "eventLayer/e"+mapid+"_"+id, "grids/grid"+cell.
  engine::Object* terrainObject(int cell) const;
  engine::Object* eventObject(const localEvent& e) const;
  engine::Object* eventObject(int mapid, int id) const;
  engine::Object* gridSquare(int cell) const;
  engine::Object* layer(std::string_view name) const;
  static engine::Vec3 cellCentre(int x, int y) { return {cellSize * x, 0.f, -cellSize * y}; }

  // ======== Test play, capture and thumbnail (testplay.cpp)
  void clickPlay();
  void returnFromPreview(bool cleared);
  void clickCapture();
  void clickShare();
  void clickThumb();
  void clickShareClose();
  void flashEnd();
  static std::string makeThumbKey(const std::vector<uint8_t>& fileBytes);

  // ======== Touch input and editor camera (input.cpp, picking.cpp)
  void update() override;
  void lateUpdate() override;
  void oneFingerFunc();
  void cancelTwoFinger();
  void singleTapDelay();
  engine::Routine singleTapDelayDone();
  void cameraMoveInit(int pointer);
  void moveCamera(int pointer);
  void dragZoomInit();
  void dragZoom();
  void zoomChange();
  void zoomChange(float p);
  void setCameraView();
  void clickCameraView();
  // The cell under touch 0 on the pick plane; sets px, py. A miss gives z = -999.
  engine::Vec3 checkGrid();
  // The cell of the object under touch 0 on that layer; sets px, py, checkObjTrue.
  engine::Vec3 checkObj(std::string_view layername);
  static constexpr float miss = -999.f;
  std::optional<engine::Camera::Ray> touchRay() const;
  // The screen in pixels, as touches and the camera's rays measure it.
  static glm::vec2 pictureSize();
  engine::Vec3 toEditScene(engine::Vec3 world) const;
  static bool missed(engine::Vec3 v) { return v.z == miss; }

  // ======== Edit operations (operations.cpp)
  void permitChange(bool sw);
  void permitChange();
  void changeThisMap();
  // An edit: unsaved changes, not publishable. An edit that leaves no step before the next
  // edit or undo (a colour, a text) drops the steps' publishable flags (dropPermits).
  void markEdited();
  bool inMap(int x, int y) const;
  int cellOf(int x, int y) const;
  void drawMapChip(int touchtype);
  void eraseChip(int touchtype);
  void eraseParts();
  void eraseDone();
  void penDone();
  void putEvents(engine::Vec3 posxy, int x, int y);
  void fillAll();
  void fillDone();  // the fill question's OK
  void selectObject();
  void selectObj();
  void moveObject();
  void moveDone();
  void moveCancel();
  void rotateEvent();
  void rotateEvent(int rot);
  void changeRotation();
  void selectLink();
  void linkDone();
  bool checkLoopLink(const localEvent& linkTargetEvent, const localEvent& selected);
  localEvent* getLastTarget(localEvent& le);
  void selectTarget();
  void targetDone();
  void eraseEvent();
  void eraseEvent(int x, int y, const localEvent& tmpev);
  void clickDelete();
  void gridSelect() {}
  // The cell-level steps behind the touch operations, for a cell already picked.
  void paintCell(int x, int y);
  bool eraseCell(int x, int y);
  void placeEventAt(int x, int y);
  void selectCell(int x, int y);
  void dragToCell(int x, int y);
  void linkToCell(int x, int y);
  void targetCell(int x, int y);
  void eraseEventAt(int x, int y);
  // Moves an event to another cell, renaming its holder and every link to it.
  void moveEventTo(localEvent& e, int x, int y);
  void selectBottomFor(int dualput);
  // The pen cursor and target mark of a cell; a cell outside the map has none.
  void showCursor(int x, int y, bool on);
  // Carries the selection box and the rotation arrow to a cell's centre.
  void followTo(int x, int y);
  // The key switch's sound of that colour, once.
  void keySound(int colour);
  // A catalogue row the editor may change (its nowColor).
  parts* partById(int id);
  // The live event a reference names, or null.
  localEvent* find(eventRef r);
  localEvent* selected() { return find(nowSelectedEvent); }
  const parts* partOf(const localEvent& e) const { return mapParts.getPartsByID(e.id); }

  // ======== Undo history (undo.cpp)
  void saveMapToolUndo(int x, int y, int p);
  void saveMapToolUndoDone();
  void saveEventToolUndoDone(const localEvent& e, int x, int y);
  void saveEventToolUndoDone(int kind, const localEvent& e);
  void saveEventToolUndoFill();
  void checkUndo();
  void clickUndo();
  void tintUndo();
  // An edit that makes no step (a colour or a text): from now on no undo may make the map
  // publishable again, since the cleared version can no longer be reached.
  void dropPermits();

  // ======== Editor screen, tools and palette (screen.cpp)
  void changeMode(int mode);
  void changeMode(int mode, bool SE);
  void changeTool(int tool);
  void changeTool(int tool, bool SE, bool dummy);
  void changeTool(int tool, bool msg);
  void setTab(int tab);
  void clickSetTab(int tab);
  void changeCurrentParts(int id);
  void clickchangeCurrentParts(int id);
  void setPartsToView(int id);
  void setPartsToView();
  void setSelectPartsBar();
  void removeSetSelectPartsBar();
  void viewPartHelp();
  void showEventCount();
  void setHelpText(int id);
  void setHelpText(const std::string& tx);
  void setHelpText(const std::string& tx, float time);
  engine::Routine deleteText(float time);
  void clearHelpText();
  void clickTab(bool tab);
  void setViewRatio();

  // ======== Selection, links and targets (selection.cpp)
  // Shows the selection of nowSelectedEvent. dragToXY is left alone: only a drag sets it.
  void selectSet();
  void selectOff();
  void hideSelectBox();
  void setOutLine(const localEvent& obj);
  void removeOutLine(eventRef obj);
  void setOutLineChild(engine::Object& obj);
  void removeOutLineChild(engine::Object& obj);
  void showRotationArrow();
  void hideRotationArrow();
  void DrawTarget(int x, int y, bool viewon);
  void DrawTarget(bool viewon);
  void allResetTarget();
  void showSelectLayer();
  void hideSelectLayer();
  void checkDrawLine();
  struct intPoint {
    int x = 0, y = 0;
    intPoint operator+(intPoint o) const { return {x + o.x, y + o.y}; }
  };
  intPoint checkDrawLine(const localEvent& le, const localEvent* pre);
  void DrawLinkLine(const localEvent& A, const localEvent& B, int col);
  void DrawLinkLine(glm::vec2 A, const localEvent& B, int col);
  static float point2angle(glm::vec2 A, glm::vec2 B);
  void DeleteLinkLine();

  // ======== Event panel, colour window and texts (panel.cpp)
  void viewBottomPanelEventSelect();
  void hidebottomPanel();
  void showBottomTool(const std::string& tool, bool sw);
  int setOptionPosition(const std::string& s, int count);
  void changeContentImage();
  void clickContent();
  void changeButton(bool onoff);
  void clickInitPos(bool onoff);
  // A colour or text change is an edit without an undo step: besides marking the map edited
  // and not publishable it calls dropPermits.
  void changeColor();
  void changeColorDone(int nowColor);
  void clickMessage();
  void clickMessage2();

  // ---- The screen's own steps (screen.cpp, input.cpp, selection.cpp, panel.cpp, testplay.cpp).
  // The buttons of the screen, by the messages they send; true when the name is one of them.
  bool receiveScreen(std::string_view name, const engine::MessageArg& arg);
  // Whether a part is listed on the shown tab of the current mode.
  bool listed(const parts& p) const;
  void showLinkCandidates();
  // The touch area that the bars leave to the map, and whether a point lies on an element of
  // the interface (a panel or a window), in the platform's pixels from the top-left corner.
  bool inTouchArea(glm::vec2 pixel) const;
  bool onPanel(glm::vec2 pixel) const;
  glm::vec2 touchPixel(int pointer) const;
  glm::vec2 flipped(glm::vec2 pixel) const;
  engine::Vec3 pointAtDepth(glm::vec2 pixel) const;
  void cameraMoveInitAt(glm::vec2 pixel);
  void moveCameraAt(glm::vec2 pixel);
  void mouseCamera();
  void twoFingers();
  void oneFingerStep(TouchInfo phase);
  bool beganThisFrame(int pointer) const;
  void tapDelayEnded();
  void toolStart();
  void toolMove();
  void toolEnd();
  bool touchOnPanel = false;  // the current touch began on the interface: it is not the map's
  bool mousePanning = false;  // the right or middle button drags the camera
  bool escapeHeld = false;    // Escape went down while it could act
  void escapeKey();
  void makeSelectionMarks();
  void editText(bool second);
  void clickInitPosNext();
  // The capture camera: placed on the editor's camera, it renders into its own target.
  engine::Camera* captureCamera();
  std::string thumbnailPath() const;
  std::string sharePath() const;

  // ---- Engine hooks.
  void awake() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

  // Screen children of the editor object, by path; null when the layout lacks one.
  engine::Object* at(std::string_view path) const;
  void show(std::string_view path, bool on) const;
  void setText(std::string_view path, const std::string& text) const;
  void tint(std::string_view path, glm::vec4 colour) const;

  // ---- Services found by name in the scene.
  void playSE(int number) const;
  void ask(int message, std::function<void()> onOK);
  void tellFailure(int message);
  // A once-only tutorial by key, with the pages of a message.
  void viewTutorial(const std::string& key, int message);
};

}  // namespace zmk
