#include "engine/core/Fault.h"
#include "game/launch/FirebaseMgr.h"
#include "game/launch/Loading_New.h"

void FirebaseMgr::LogException(std::string_view) { NOT_BUILT(); }
void FirebaseMgr::SetUserId(bool) { NOT_BUILT(); }
void FirebaseMgr::SaveToServer(const std::string&, const ValueMap&, Callback<bool> complete) {
    NOT_BUILT();
    complete(false);
}
void FirebaseMgr::LoadFromServer(const std::string&, Callback<bool, const ValueMap&> complete) {
    NOT_BUILT();
    complete(false, {});
}
void FirebaseMgr::DeletToServer(const std::string&) { NOT_BUILT(); }
void FirebaseMgr::Test_SaveData() { NOT_BUILT(); }
void FirebaseMgr::Test_LoadData() { NOT_BUILT(); }

void Loading_New::ShowLoading(std::string_view, bool) { NOT_BUILT(); }
void Loading_New::ShowEntryLevelLoading(std::string_view, Callback<bool> callback) {
    NOT_BUILT();
    callback(false);
}
void Loading_New::ShowEntryRescueLevelLoading(std::string_view, Callback<> callback) {
    NOT_BUILT();
    callback();
}
void Loading_New::HideLoading() { NOT_BUILT(); }
