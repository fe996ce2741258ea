/*
 * Checks which objects outlive a scene change and when the change takes place. The fixture
 * registers two builder functions, which create a scene's objects on loading, and counts the runs
 * of the first. A load asked for between frames is done at once, while one asked for in an Update
 * waits for the end of that frame.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace engine::testing {
namespace {

class SceneManagerTest : public EngineTest {
 protected:
  SceneManagerTest() {
    engine_->Scenes().RegisterScene("Start", [this] {
      ++builds_;
      GameObject::Create("Boot").AddComponent<Recorder>(&journal_);
    });
    engine_->Scenes().RegisterScene("Story", [] { GameObject::Create("StoryRoot"); });
  }

  int builds_ = 0;
};

TEST_F(SceneManagerTest, LoadingASceneKeepsOnlyPersistentObjects) {
  // Scenes are numbered in the order they were registered, so 0 is Start.
  engine_->Scenes().LoadScene(0);
  EXPECT_EQ(engine_->Scenes().ActiveSceneName(), "Start");
  GameObject& singleton = GameObject::Create("Singleton");
  GameObject& manager = GameObject::Create("DataManager", &singleton.GetTransform());
  // Marking the root is enough: its child DataManager stays with it.
  DontDestroyOnLoad(singleton);
  // Handles turn false once their object is gone, so they can still be tested after the load, when
  // a plain reference could not.
  Handle<GameObject> boot(GameObject::Find("Boot"));
  Handle<GameObject> kept(manager);

  engine_->Scenes().LoadScene("Story");
  EXPECT_EQ(engine_->Scenes().ActiveSceneName(), "Story");
  EXPECT_FALSE(boot);
  EXPECT_EQ(journal_.back(), "Boot.OnDestroy");
  EXPECT_TRUE(kept);
  EXPECT_EQ(GameObject::Find("Singleton/DataManager"), &manager);
  EXPECT_NE(GameObject::Find("StoryRoot"), nullptr);

  engine_->Scenes().ReloadFirstScene();
  // One build came from LoadScene(0), the other from the reload.
  EXPECT_EQ(builds_, 2);
  EXPECT_EQ(GameObject::Find("StoryRoot"), nullptr);
  EXPECT_NE(GameObject::Find("Boot"), nullptr);
  EXPECT_TRUE(kept);
}

TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
  engine_->Scenes().LoadScene("Start");

  class Loader : public Behaviour {
   protected:
    void Update() override { Engine::Current().Scenes().LoadScene("Story"); }
  };
  GameObject::Create("Loader").AddComponent<Loader>();
  // Leaves only the calls of the coming frame to compare.
  journal_.clear();
  Step();
  EXPECT_EQ(engine_->Scenes().ActiveSceneName(), "Story");
  // The old scene's objects finished the frame before they went.
  EXPECT_EQ(journal_, (std::vector<std::string>{"Boot.Start", "Boot.Update", "Boot.LateUpdate", "Boot.OnDisable",
                                                "Boot.OnDestroy"}));
}

TEST_F(SceneManagerTest, OnlyRootsCanBeKeptAndUnknownScenesAreRefused) {
  LogCapture log;
  GameObject& root = GameObject::Create("Root");
  GameObject& child = GameObject::Create("Child", &root.GetTransform());
  DontDestroyOnLoad(child);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "only root objects"));
  engine_->Scenes().LoadScene("Nowhere");
  // Two scenes are registered, so 7 is out of range; it and the unknown name log one error each.
  engine_->Scenes().LoadScene(7);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace engine::testing
