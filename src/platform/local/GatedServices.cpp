/*
 * Wraps a remote configuration and a share service so that their asynchronous answers reach the
 * caller through an AnswerGate. Each request takes a ticket before the inner service is asked; the
 * inner callback then delivers the answer under that ticket. Calls that return their result
 * directly pass straight through.
 */
#include "platform/local/GatedServices.h"

namespace platform {

namespace {

class GatedRemoteConfig final : public RemoteConfigService {
public:
    GatedRemoteConfig(std::unique_ptr<RemoteConfigService> inner, AnswerGate& gate)
        : inner_(std::move(inner)), gate_(gate) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        const AnswerGate::Ticket t = gate_.Expect();
        // The callback captures the gate's address rather than `this`, so it does not depend on
        // the wrapper.
        AnswerGate* gate = &gate_;
        inner_->CheckAndFixDependenciesAsync([gate, t, done = std::move(done)](DependencyStatus status) {
            // The answer is bound by value, since the gate may run this after the inner callback
            // has returned. An empty `done` still delivers, so the ticket is answered.
            gate->Deliver(t, [done, status] {
                if (done) done(status);
            });
        });
    }
    void FetchAsync(int cacheExpirationSeconds, std::function<void(FetchOutcome)> done) override {
        const AnswerGate::Ticket t = gate_.Expect();
        AnswerGate* gate = &gate_;
        inner_->FetchAsync(cacheExpirationSeconds, [gate, t, done = std::move(done)](FetchOutcome outcome) {
            gate->Deliver(t, [done, outcome] {
                if (done) done(outcome);
            });
        });
    }
    bool Activate() override { return inner_->Activate(); }
    std::string GetValue(const std::string& key) const override { return inner_->GetValue(key); }
    FetchInfo Info() const override { return inner_->Info(); }

private:
    std::unique_ptr<RemoteConfigService> inner_;
    // Not owned: the gate must outlive this object and any answer the inner service still has to
    // give.
    AnswerGate& gate_;
};

class GatedShare final : public ShareService {
public:
    GatedShare(ShareService& inner, AnswerGate& gate) : inner_(inner), gate_(gate) {}
    void SharePicture(PicturePixels pixels, const std::string& fileName, const std::string& subject,
                      const std::string& text, std::function<void(bool ok)> done) override {
        const AnswerGate::Ticket t = gate_.Expect();
        AnswerGate* gate = &gate_;
        inner_.SharePicture(std::move(pixels), fileName, subject, text, [gate, t, done = std::move(done)](bool ok) {
            gate->Deliver(t, [done, ok] {
                if (done) done(ok);
            });
        });
    }

private:
    // Only borrowed, unlike the remote configuration above, so the caller keeps the inner service
    // alive.
    ShareService& inner_;
    AnswerGate& gate_;
};

}  // namespace

std::unique_ptr<RemoteConfigService> GateRemoteConfig(std::unique_ptr<RemoteConfigService> inner, AnswerGate& gate) {
    return std::make_unique<GatedRemoteConfig>(std::move(inner), gate);
}

std::unique_ptr<ShareService> GateShare(ShareService& inner, AnswerGate& gate) {
    return std::make_unique<GatedShare>(inner, gate);
}

}  // namespace platform
