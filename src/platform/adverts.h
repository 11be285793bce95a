#pragma once
// The outside advert service: a bottom banner and a full-screen interstitial. Events reach
// the game on a later tick than the call that caused them, never inside it.
#include <functional>
#include <string>

namespace qv::platform {

enum class AdType { Banner, Interstitial };
enum class AdEvent { Closed, Failed, LeftApplication, Loaded, Opened };

class Adverts {
public:
    virtual ~Adverts() = default;
    virtual void initialise(const std::string& applicationId) = 0;
    virtual void subscribe(std::function<void(AdEvent, AdType)> handler) = 0;
    // Banner
    virtual void bannerSetUp(const std::string& unitId) = 0;  // adaptive size
    virtual void bannerLoad() = 0;                             // default request
    virtual void bannerDispose() = 0;
    virtual double bannerHeight() const = 0;                   // stage pixels, 0 when none
    virtual void bannerSetPosition(double x, double y) = 0;
    // Interstitial
    virtual void interstitialSetUp(const std::string& unitId) = 0;
    virtual void interstitialLoad() = 0;
    virtual void interstitialShow() = 0;
    virtual void interstitialDispose() = 0;
};

}  // namespace qv::platform
