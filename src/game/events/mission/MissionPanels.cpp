#include "game/events/mission/MissionPanels.h"

FIELDS(Mission1MainAlert_GM);
FIELDS(Mission2MainAlert_GM);
GM_PANEL(Mission1MainAlert_GM, "Mission1MainAlert_GM");
GM_PANEL(Mission2MainAlert_GM, "Mission2MainAlert_GM");

namespace {

template <class P>
GMTable<P> PanelTable(std::string title, int stages) {
    GMTable<P> table(std::move(title));
    table.Button("AddProcess", &P::OnClick_AddProcess, "加进度");
    void (P::* completes[])() = {&P::OnClick_Complete1, &P::OnClick_Complete2, &P::OnClick_Complete3,
                                 &P::OnClick_Complete4, &P::OnClick_Complete5};
    for (int stage = 0; stage < stages; ++stage)
        table.Button("Complete" + std::to_string(stage + 1), completes[stage],
                     "完成第" + std::to_string(stage + 1) + "阶段");
    table.Button("CompleteAll", &P::OnClick_CompleteAll, "全部完成")
        .Button("ClearAll", &P::OnClick_ClearAll, "清除进度")
        .Button("Reset", &P::OnClick_Reset, "重置")
        .Button("Replace", &P::OnClick_Replace, "替换任务")
        .Number("Index", &P::_editIndex, "第几个", GMTakes::WhenDone)
        .Number("Process", &P::_editProcess, "进度", GMTakes::WhenDone)
        .Number("MissionId", &P::_editMissionId, "任务id", GMTakes::WhenDone);
    return table;
}

}

const GMHandlers& Mission1MainAlert_GM::Table() {
    static const GMHandlers table = PanelTable<Mission1MainAlert_GM>("任务系统1", Mission1Data::kStageCount);
    return table;
}

const GMHandlers& Mission2MainAlert_GM::Table() {
    static const GMHandlers table = PanelTable<Mission2MainAlert_GM>("任务系统2", Mission2Data::kStageCount);
    return table;
}
