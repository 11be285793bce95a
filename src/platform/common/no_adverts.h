#pragma once
// The advert service of a system without one: every call does nothing and no event comes.
#include "platform/adverts.h"

namespace qv::platform {

class NoAdverts : public Adverts {
public:
    void initialise(const std::string&) override {}
    void subscribe(std::function<void(AdEvent, AdType)>) override {}
    void bannerSetUp(const std::string&) override {}
    void bannerLoad() override {}
    void bannerDispose() override {}
    double bannerHeight() const override { return 0; }
    void bannerSetPosition(double, double) override {}
    void interstitialSetUp(const std::string&) override {}
    void interstitialLoad() override {}
    void interstitialShow() override {}
    void interstitialDispose() override {}
};

}  // namespace qv::platform
