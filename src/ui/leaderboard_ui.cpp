/*
 * Shows the player's best and last scores on three boards and the list of unlocked achievements,
 * as two pages of one window. Open signs the player in if needed, calls the game service, stores
 * which page is wanted and then has UpdatePanel redraw everything from the service's data. The
 * build function creates the window hidden, ties its buttons to Open and Close, and adds a button
 * to the options tab that opens it on the leaderboards.
 */
#include "ui/leaderboard_ui.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "services/game_services.h"
#include "ui/core_ui.h"
#include "ui/ui_builder.h"
#include "ui/widget_set.h"

namespace hs {

using namespace ui_look;
using widget_set::Show;
using widget_set::Write;

namespace {

// Tells two empty cases apart: no service gives a dash, and a board without an entry gives the
// no-score text. A best of 120 and a last of 80 come out as two labelled numbers, each followed by
// `unit`.
std::string BoardLine(const PlayGameServices* s, const char* board, const char* unit) {
  if (!s) return "-";
  const auto& boards = s->Boards();
  const auto it = boards.find(board);
  if (it == boards.end()) return "尚无成绩";
  return "最佳 " + FormatNumberN(static_cast<double>(it->second.best), 0) + unit + "   最近 " +
         FormatNumberN(static_cast<double>(it->second.last), 0) + unit;
}

}  // namespace

void GameServicesScreen::Open(bool achievements) {
  GameManager* gm = GetGameManager();
  PlayGameServices* services = gm ? gm->playGameServices : nullptr;
  // Without a service nothing happens, and a closed screen stays closed. Past this point `gm` is
  // non-null too, since the service was reached through it.
  if (!services) return;
  // The service's own screens open for a signed-in player: sign in first.
  if (!services->IsSignedIn()) services->AuthenticateUser();
  if (achievements) services->ShowAchievements();
  else gm->ShowLeaderboard();
  // Must be stored before UpdatePanel, which picks the page and the title by it. The window's own
  // page buttons also come through Open, so switching pages repeats the service call above.
  achievements_ = achievements;
  gameObject().SetActive(true);
  UpdatePanel();
}

void GameServicesScreen::Close() { gameObject().SetActive(false); }

void GameServicesScreen::UpdatePanel() {
  GameManager* gm = GetGameManager();
  const PlayGameServices* s = gm ? gm->playGameServices : nullptr;
  Show(boardsPage, !achievements_);
  Show(achievementsPage, achievements_);
  Write(title, achievements_ ? "成就" : "排行榜");
  // Both pages are filled whichever one is shown, so neither keeps old text.
  Write(distance, BoardLine(s, PlayGameServices::kDistanceBoard, " 米"));
  Write(goodWins, BoardLine(s, PlayGameServices::kGoodWinsBoard, ""));
  Write(evilWins, BoardLine(s, PlayGameServices::kEvilWinsBoard, ""));
  const size_t n = s ? s->UnlockedAchievements().size() : 0;
  Write(achievementCount, "已解锁 " + std::to_string(n) + " 个成就");
  std::string list;
  if (s) {
    size_t shown = 0;
    for (const std::string& id : s->UnlockedAchievements()) {
      // Eight ids are listed; a ninth only adds the dots and ends the loop. With exactly eight, no
      // dots appear.
      if (shown++ == 8) {
        list += "……";
        break;
      }
      list += id + "\n";
    }
  }
  // A missing service also gives a count of 0 and so shows the same hint.
  Write(achievementList, n == 0 ? "还没有解锁成就。\n完成游戏里的成就后, 它们会出现在这里。" : list);
}

void BuildGameServicesScreen(Builder& b, GameObject* canvas, CoreUI& hud) {
  const Art good = Art::For(false);
  GameObject* root = b.Fill(canvas, "GameServices");
  b.Rounded(root, {0.02f, 0.01f, 0.05f, 0.7f}, 0);
  // Keeps presses from reaching the widgets behind the window.
  root->GetComponent<Widget>()->blocksPresses = true;
  auto* screen = root->AddComponent<GameServicesScreen>();
  GameObject* win = b.Box(root, "Window", {780, 900});
  b.Sliced(win, good.panel, 40, 0.1f);
  GameObject* header = b.Band(win, "Header", 1, 96, -14);
  header->GetComponent<Widget>()->sizeDelta = {-60, 96};
  b.Sliced(header, good.header, 26, 0.1f);
  screen->title = b.Label(b.Box(header, "Title", {560, 80}), "排行榜", 44);
  auto button = [&](GameObject* parent, const char* name, Vec2 at, const std::string& sprite, const char* label,
                    std::function<void()> click) {
    GameObject* o = b.Button(parent, name, {240, 90}, at, {0.5f, 0.5f}, sprite, "", label, std::move(click), 30);
    return o;
  };
  button(win, "Boards", {-130, 300}, good.button, "排行榜", [screen] { screen->Open(false); });
  button(win, "Achievements", {130, 300}, good.button, "成就", [screen] { screen->Open(true); });

  GameObject* boards = b.Box(win, "BoardsPage", {700, 440}, {0, 0});
  // `text` is a reference to the screen's own pointer, so each call fills the field that
  // UpdatePanel writes later. Rows are 140 apart and 120 high.
  auto row = [&](const char* name, float y, const char* caption, UiText*& text) {
    GameObject* r = b.Box(boards, name, {680, 120}, {0, y});
    b.Rounded(r, {1, 1, 1, 0.4f}, 20);
    b.Text(b.Box(r, "Caption", {640, 44}, {0, 28}), caption, 32, kInk);
    text = b.Text(b.Box(r, "Score", {640, 44}, {0, -24}), "", 30, {0.1f, 0.4f, 0.15f, 1});
  };
  row("Distance", 150, "距离", screen->distance);
  row("GoodWins", 10, "善良军团的胜利", screen->goodWins);
  row("EvilWins", -130, "邪恶军团的胜利", screen->evilWins);
  screen->boardsPage = boards;

  // Lies exactly over the boards page. UpdatePanel shows one of them by achievements_.
  GameObject* list = b.Box(win, "AchievementsPage", {700, 440}, {0, 0});
  screen->achievementCount = b.Text(b.Box(list, "Count", {680, 50}, {0, 190}), "", 34, kInk);
  screen->achievementList = b.Text(b.Box(list, "List", {680, 360}, {0, -30}), "", 26, kInk);
  screen->achievementsPage = list;
  b.Text(b.Box(win, "Note", {700, 40}, {0, -270}), "成绩只保存在这台设备上", 24, {0.4f, 0.3f, 0.2f, 1});

  GameObject* close = b.Button(win, "Close", {240, 96}, {0, 50}, {0.5f, 0}, good.red, "", "关闭", [screen] { screen->Close(); }, 32);
  // With the pivot on the bottom edge, the offset of 50 is the gap between the button and the
  // window's bottom.
  close->GetComponent<Widget>()->pivot = {0.5f, 0};
  root->SetActive(false);

  // The options tab's bottom row: credits, codes and the leaderboard.
  GameObject* tabs = hud.main ? hud.main->FindChild("Tabs") : nullptr;
  GameObject* options = tabs ? tabs->FindChild("Options") : nullptr;
  // The window is complete by now; without an options tab only the button that opens it from there
  // is left out.
  if (!options) return;
  // Three buttons 170 wide stand 180 apart, leaving gaps of 10. The two existing ones are resized
  // and moved to make room for the third.
  const float xs[3] = {-30, 150, 330};
  const char* names[2] = {"Credits", "Codes"};
  for (int i = 0; i < 2; ++i)
    if (GameObject* o = options->FindChild(names[i])) {
      o->GetComponent<Widget>()->sizeDelta = {170, 100};
      o->GetComponent<Widget>()->anchoredPosition = {xs[i], -150};
    }
  GameObject* boardsButton = b.Button(options, "Leaderboard", {170, 100}, {xs[2], -150}, {0.5f, 0.5f}, good.button, "",
                                      "排行榜", [screen] { screen->Open(false); }, 30);
  hud.themedButtons.push_back(boardsButton->GetComponent<UiImage>());
}

}  // namespace hs
