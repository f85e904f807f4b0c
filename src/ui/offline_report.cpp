/*
 * Turns an offline report into the rich-text lines below the gold message: time away, any time
 * beyond the paid limit, then the terms behind the gold.
 */
#include "ui/offline_report.h"

#include <cmath>

#include "platform/store/save_codec.h"

namespace hs {

std::string OfflineReportLines(const GameManager::OfflineReport& r) {
  // The negated test sends a NaN the same way as zero: no text.
  if (!(r.paidSeconds > 0)) return {};
  const auto time = [](double s) {
    // Capped below the int32_t maximum, since casting a larger double is undefined.
    const std::string t = GameManager::ConvertIntToTime(static_cast<int32_t>(std::min(s, 2e9)), 22, true);
    return t.empty() ? std::string("不到1分钟") : t;
  };
  std::string out = "<size=22>离开了 " + time(r.awaySeconds);
  if (r.awaySeconds > r.paidSeconds + 0.5)
    out += "\n<color=#C0392BFF>离线收益最多计算两天，超出的 " + time(r.awaySeconds - r.paidSeconds) + "未计入</color>";
  out += "\n离线按四分之一的击杀收益计算";
  if (r.bonusPercent > 0) out += " · 离线金币加成 +" + FormatDouble(std::round(r.bonusPercent * 10) / 10) + "%";
  if (r.killsCapped) out += "\n每秒最多计两个敌人";
  return out + "</size>";
}

}  // namespace hs
