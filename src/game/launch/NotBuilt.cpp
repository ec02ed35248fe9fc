/*
 * Gives the Firebase and AppsFlyer entry points bodies that do no service work: each invokes
 * NOT_BUILT, and those that owe a result then answer failure or no value, with IsInited as the
 * exception.
 */
#include "engine/core/Fault.h"
#include "game/launch/AppsFlyerMgr.h"
#include "game/launch/FirebaseMgr.h"

void FirebaseMgr::LogException(std::string_view) { NOT_BUILT(); }
void FirebaseMgr::SetUserId(bool) { NOT_BUILT(); }
void FirebaseMgr::SaveToServer(const std::string&, const ValueMap&, Callback<bool> complete) {
    NOT_BUILT();
    // Runs before SaveToServer returns, so the caller must be ready for its answer by then.
    complete(false);
}
void FirebaseMgr::LoadFromServer(const std::string&, Callback<bool, const ValueMap&> complete) {
    NOT_BUILT();
    // The empty map lives only for this call, so a callback must not keep a reference to it.
    complete(false, {});
}
void FirebaseMgr::DeletToServer(const std::string&) { NOT_BUILT(); }
void FirebaseMgr::Test_SaveData() { NOT_BUILT(); }
void FirebaseMgr::Test_LoadData() { NOT_BUILT(); }

void AppsFlyerMgr::Init() { NOT_BUILT(); }
void FirebaseMgr::InitCrashlitics() { NOT_BUILT(); }
void FirebaseMgr::Init(Callback<bool> callback) {
    NOT_BUILT();
    callback(false);
}
bool FirebaseMgr::IsInited() {
    NOT_BUILT();
    return true;
}
bool FirebaseMgr::IsReady() {
    NOT_BUILT();
    return false;
}
bool FirebaseMgr::IsRemoteCfgFetched() {
    NOT_BUILT();
    return false;
}
bool FirebaseMgr::IsRemoteCfgActivated() {
    NOT_BUILT();
    return false;
}
std::optional<std::string> FirebaseMgr::GetRemoteValue(std::string_view, bool) {
    NOT_BUILT();
    return std::nullopt;
}
