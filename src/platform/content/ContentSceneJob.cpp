// Building a scene file in slices while a loading screen is up: the same
// read, parse, plan, check and create as BuildScene, cut into small steps so
// that no frame pays for the whole file. Creation waits until the whole plan
// has checked, so a bad file still creates nothing; the objects stay in the
// job (dormant, in no scene) until the last step hands them to the scene.
#include <chrono>

#include "platform/content/ContentDetail.h"
#include "platform/content/ContentLoader.h"

namespace platform::content_detail {

class SceneJob : public SceneBuildJob {
  public:
    SceneJob(ContentLoader& loader, std::string file) : loader_(loader), file_(std::move(file)) {}

    Status Continue(Scene& scene, double budgetSeconds, std::string& error) override {
        using Clock = std::chrono::steady_clock;
        const auto deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(budgetSeconds));
        try {
            do {
                if (!Step(scene)) break;
            } while (Clock::now() < deadline);
        } catch (const std::exception& e) {
            errors_.push_back({file_, "", "", std::string("cannot read the file: ") + e.what()});
        }
        if (!errors_.empty()) {
            error = FormatErrors(errors_);
            return Status::Failed;
        }
        return phase_ == Phase::Done ? Status::Done : Status::Working;
    }

    float progress() const override {
        // Checking and creating weigh about the same; each is counted by its steps.
        auto part = [](size_t done, size_t total) {
            return total ? float(done) / float(total) : 0.0f;
        };
        switch (phase_) {
            case Phase::Read:
            case Phase::Parse:
                return 0;
            case Phase::Plan:
                return 0.4f * part(next_, roots_);
            case Phase::Check:
                return 0.4f + 0.1f * part(checked_, checks_);
            case Phase::Make:
                return 0.5f + 0.25f * part(next_, nodes_.size());
            case Phase::Apply:
                return 0.75f + 0.25f * part(next_, components_.size());
            case Phase::Done:
                return 1;
        }
        return 0;
    }

  private:
    enum class Phase { Read, Parse, Plan, Check, Make, Apply, Done };

    // One step; false when there is nothing more to do now (done or failed).
    bool Step(Scene& scene) {
        switch (phase_) {
            case Phase::Read: {
                std::string error;
                if (!loader_.source().Read(file_, text_, error)) {
                    errors_.push_back({file_, "", "", error});
                    return false;
                }
                phase_ = Phase::Parse;
                return true;
            }
            case Phase::Parse:
                if (!ParseContentText(text_, file_, json_, errors_)) return false;
                planner_ = std::make_unique<Planner>(loader_, plan_, errors_);
                roots_ = planner_->BeginScene(json_.root(), file_);
                next_ = 0;
                phase_ = Phase::Plan;
                return errors_.empty();
            case Phase::Plan:
                if (next_ < roots_) {
                    planner_->PlanSceneRoot(next_++);
                    return true;
                }
                checks_ = planner_->finishSteps();
                phase_ = Phase::Check;
                return true;
            case Phase::Check:
                if (!planner_->FinishStep()) {
                    ++checked_;
                    return true;
                }
                if (!errors_.empty()) return false;
                planner_.reset();
                builder_ = std::make_unique<Builder>(loader_, plan_);
                for (auto& root : plan_.roots) Flatten(*root);
                next_ = 0;
                phase_ = Phase::Make;
                return true;
            case Phase::Make:
                if (next_ < nodes_.size()) {
                    PlanNode& n = *nodes_[next_++];
                    std::unique_ptr<SceneObject> o = builder_->MakeObject(n);
                    if (n.parent && n.parent->made)
                        n.parent->made->AddChild(std::move(o));
                    else
                        made_.push_back(std::move(o));
                    return true;
                }
                next_ = 0;
                phase_ = Phase::Apply;
                return true;
            case Phase::Apply:
                if (next_ < components_.size()) {
                    PlanComponent& pc = *components_[next_++];
                    if (pc.made) builder_->ApplyFields(*pc.made, pc.fields);
                    return true;
                }
                for (auto& o : made_) scene.AddRoot(std::move(o));
                made_.clear();
                phase_ = Phase::Done;
                return false;
            case Phase::Done:
                return false;
        }
        return false;
    }

    // Pre-order, as BuildScene makes and fills them.
    void Flatten(PlanNode& n) {
        nodes_.push_back(&n);
        for (auto& pc : n.components) components_.push_back(&pc);
        for (auto& child : n.children) Flatten(*child);
    }

    ContentLoader& loader_;
    std::string file_;
    Phase phase_ = Phase::Read;
    std::string text_;
    JsonDoc json_;
    Plan plan_;
    std::vector<ContentError> errors_;
    std::unique_ptr<Planner> planner_;
    std::unique_ptr<Builder> builder_;
    size_t roots_ = 0, next_ = 0, checks_ = 0, checked_ = 0;
    std::vector<PlanNode*> nodes_;
    std::vector<PlanComponent*> components_;
    std::vector<std::unique_ptr<SceneObject>> made_;
};

}  // namespace platform::content_detail

namespace platform {

std::unique_ptr<SceneBuildJob> ContentLoader::SceneJob(const std::string& file) {
    return std::make_unique<content_detail::SceneJob>(*this, file);
}

}  // namespace platform
