/*
 * Defines the GuideMgr methods with no step logic: each runs NOT_BUILT(), and those with a result
 * then return a constant. Arguments are not read and no member is touched here, so the answers
 * depend neither on the id passed nor on the order of calls. Most queries answer false, while
 * CheckTileGuide and IsGuideFinished answer true.
 */
#include "engine/core/Fault.h"
#include "game/config/StoryTables.h"
#include "game/level/tutorial/GuideMgr.h"

bool GuideMgr::IsInGuide() {
    NOT_BUILT();
    return false;
}
void GuideMgr::OpenUI(std::string_view) { NOT_BUILT(); }
void GuideMgr::CloseUI(std::string_view) { NOT_BUILT(); }
void GuideMgr::LoadLevel() { NOT_BUILT(); }
void GuideMgr::ResetScene() { NOT_BUILT(); }
void GuideMgr::ShowActiviyGuide(int) { NOT_BUILT(); }
bool GuideMgr::IsInCombineSpecialGuide() {
    NOT_BUILT();
    return false;
}
void GuideMgr::InitGuide() { NOT_BUILT(); }
void GuideMgr::ResetGuideCfg() { NOT_BUILT(); }
bool GuideMgr::IsGuideShowReady() {
    NOT_BUILT();
    return false;
}
// The constant is true here, unlike the neighbouring checks, and holds for whatever number is
// passed.
bool GuideMgr::CheckTileGuide(int) {
    NOT_BUILT();
    return true;
}
bool GuideMgr::IsSwapTileGuide() {
    NOT_BUILT();
    return false;
}
bool GuideMgr::ShowSpecialElement(int) {
    NOT_BUILT();
    return false;
}
bool GuideMgr::IsHaveCombineSpecialElementsGuide() {
    NOT_BUILT();
    return false;
}
void GuideMgr::ShowCombineSpecialElements(int, int) { NOT_BUILT(); }
void GuideMgr::FinishLevel(int) { NOT_BUILT(); }
bool GuideMgr::ShowSpecialElement_TempMini(int) {
    NOT_BUILT();
    return false;
}
bool GuideMgr::IsHaveCombineSpecialElementsGuide_TempMini() {
    NOT_BUILT();
    return false;
}
void GuideMgr::ShowCombineSpecialElements_TempMini(int, int) { NOT_BUILT(); }
void GuideMgr::FinishLevel_TempMini() { NOT_BUILT(); }
// True for every id, which agrees with IsInGuide and IsInGuideById above: no guide is running, and
// none is left to finish.
bool GuideMgr::IsGuideFinished(int) {
    NOT_BUILT();
    return true;
}
void GuideMgr::ShowGuide(int) { NOT_BUILT(); }
bool GuideMgr::CheckGuide(int) {
    NOT_BUILT();
    return false;
}
bool GuideMgr::CheckLvSpeedGuide() {
    NOT_BUILT();
    return false;
}
bool GuideMgr::IsInGuideById(int) {
    NOT_BUILT();
    return false;
}
bool GuideMgr::TriggerSpecialGuide(const GuideVo&) {
    NOT_BUILT();
    return false;
}
