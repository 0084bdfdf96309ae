// The headless device services: scripted answers and recorders.
#include "platform/headless/headless.h"
#include "engine/value.h"
#include "platform/headless/services_of.h"

namespace kv::headless {

// The recorders append each request to public lists in call order, and nothing reaches a device.
// Scripted dialog answers are used up, one per question. In the games service, login() and
// takeAnswers() share a countdown that an available login sets and later polls lower.
bool ScriptedDialogs::question(const std::string& text) {
    questions.push_back(text);
    if (queued_.empty()) return false;
    const bool answer = queued_.front();
    queued_.pop_front();
    return answer;
}

void RecordedAds::addBanner(const std::string& unitId, int sizeOption, double x, double y) {
    requests.push_back("banner:" + unitId + ":" + std::to_string(sizeOption) + ":" + numberText(x) + ":" +
                       numberText(y));
}

void RecordedAudio::play(int sound, int priority, bool loop) {
    played.push_back({sound, priority, loop});
    log.push_back("play " + std::to_string(sound) + " " + std::to_string(priority) + (loop ? " loop" : ""));
}

void RecordedAudio::stopAll() {
    ++stopAllCount;
    log.push_back("stopAll");
}

void RecordedAudio::pauseAll() {
    ++pauseAllCount;
    log.push_back("pauseAll");
}

void RecordedAudio::resumeAll() {
    ++resumeAllCount;
    log.push_back("resumeAll");
}

void FakeGamesService::login() {
    ++logins;
    if (!available_) return;
    loggedIn_ = true;
    pollsUntilAnswer_ = 3;
}

std::vector<AsyncAnswer> FakeGamesService::takeAnswers() {
    // The zero test comes first, so an idle service is not counted below zero. After a login sets
    // 3, polls leave 2, 1 and 0, and the one reaching 0 goes on to answer.
    if (pollsUntilAnswer_ == 0 || --pollsUntilAnswer_ > 0) return {};
    return {playerInfoAnswer(playerName, playerId)};
}

Services HeadlessPlatform::services() {
    return servicesOf(*this);
}

} // namespace kv::headless
