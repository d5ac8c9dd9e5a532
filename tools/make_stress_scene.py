#!/usr/bin/env python3
"""Writes bench/scenes/stress.json: the stress level of the frame benchmark.

The geometry is fixed so that the figures compare with other engines running
the same layout (see bench/stress/StressLayout.hpp for the raw Box2D twin).
The heads-up display and the panels are the bench's own template
(bench/scenes/templates/StressCanvas.json), so a change to a shipped level
leaves the benchmark alone; the level controller is written here, and the
panels' buttons reach it through the scene's overrides.
Run from the repository root: python3 tools/make_stress_scene.py

--scale N multiplies the enemies, coins and blocks (and the ground under them)
by N, the same rows continued to the right; timers and parallax stay. The build
writes the larger sizes into its own folder (--out FILE).
"""
import argparse
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "bench", "scenes", "stress.json")
CANVAS = os.path.join(ROOT, "bench", "scenes", "templates", "StressCanvas.json")

FRICTION = 0.2


def box(size, offset=(0, 0), trigger=False):
    return {"type": "BoxCollider2D", "fields": {"size": list(size), "offset": list(offset),
                                                 "friction": FRICTION, "restitution": 0, "density": 1,
                                                 "isTrigger": trigger}}


# The canvas's buttons that call the level controller, and the call each makes.
CONTROLLER_CALLS = {
    "HUD/PauseButton": "pauseGame",
    "Win/NextButton": "NextSceneButton",
    "Win/MenuButton": "QuitGame",
    "Lose/ReviveButton": "ReviveButton",
    "Pause/ResumeButton": "ReturnGame",
    "Pause/RestartButton": "PauseReloadButton",
    "Pause/MenuButton": "QuitGame",
    "Pause/SoundButton": "SoundGame",
    "Pause/SoundOffButton": "SoundGame",
}
CLICK = {"target": "#root", "method": "AudioSource.PlayOneShot"}


def hook(target, method, arg=None):
    h = {"target": target, "method": method}
    if arg is not None:
        h["arg"] = arg
    return h


def child(obj, path):
    for name in path.split("/"):
        obj = next(c for c in obj.get("children", []) if c.get("name") == name)
    return obj


def canvas_instance():
    """The stress canvas with its buttons' hooks completed by the controller's calls.

    A template's hooks reach only inside it; the scene's overrides resolve in the
    scene, so each button's list is given again here with the call added (after
    the click sound where the button plays one first)."""
    template = json.load(open(CANVAS))["object"]
    overrides = {}
    for path, call in CONTROLLER_CALLS.items():
        button = next(c for c in child(template, path)["components"] if c["type"] == "Button")
        hooks = [dict(h, target=h["target"].replace("#root", "Canvas", 1)) for h in button["fields"]["onClick"]]
        at = 1 if button["fields"]["onClick"][:1] == [CLICK] else 0
        hooks.insert(at, hook("GameManager", "GameManager." + call))
        overrides[path + "/Button"] = {"onClick": hooks}
    return {"template": "StressCanvas", "name": "Canvas", "overrides": overrides}


def level_controller():
    show = lambda path, on: hook(path, "SceneObject.SetActive", on)
    return {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
        "StartGame": [], "WinGame": [show("Canvas/HUD", False)], "LoseGame": [],
        "reloadButtonFeel": [], "nextSceneButtonFeel": [],
        "onBuyRevive": [show("Canvas/Lose/NoMoney", False)],
        "onDontBuyRevive": [show("Canvas/Lose/NoMoney", True)],
        "onPause": [hook("GameManager", "GameManager.pauseGame"), show("Canvas/Pause", True)],
        "onReturn": [], "playerFabs": ["StressPlayer"],
        "uiHUD": "Canvas/HUD", "uiWin": "Canvas/Win", "uiLose": "Canvas/Lose",
        "uiProgress": "Canvas/HUD/Progress", "uiLevelName": "Canvas/HUD/LevelName",
        "uiLevelNameFinish": "Canvas/Win/Caption", "pauseMenu": "Canvas/Pause",
        "ReviveImg": "Canvas/Lose/Dial", "MoneyUI": "Canvas/HUD/Money", "MoneyUIPause": "Canvas/Pause/Money",
        "piranhasOnMapCount": "Canvas/Win/Collected",
        "revivePrice": 5, "delaysToApearRevive": 1.0, "timeToClickOnRevive": 5.0}}]}


def main():
    args = argparse.ArgumentParser(description="Writes the stress level of the frame benchmark.")
    args.add_argument("--scale", type=int, default=1, help="multiplies enemies, coins and blocks (1 to 64)")
    args.add_argument("--out", default=OUT, help="the scene file to write")
    opts = args.parse_args()
    if not 1 <= opts.scale <= 64:
        args.error("--scale must be between 1 and 64")
    scale = opts.scale

    objects = []
    objects.append({"name": "---- PLAYER ----------------------------------------------", "position": [0, 0.8]})
    # The camera with the level's music, as a level has it.
    objects.append({"template": "CameraRig", "components": [
        {"type": "AudioListener"},
        {"type": "AudioSource", "fields": {"clip": "music_level", "group": "Music", "loop": True, "volume": 0.6}}]})
    # Written as integers at 1x, so that the checked-in file stays as it was.
    objects.append({"name": "Ground", "layer": "Ground", "position": [1000 * scale - 10, -0.5],
                    "components": [box((2000 * scale, 1))]})
    objects.append({"name": "Goal", "tag": "WinLocal", "position": [2000 * scale - 15, 1],
                    "components": [box((1, 2), trigger=True), {"type": "WinCollider"}]})

    waypoints = {"name": "Waypoints", "children": []}
    enemies = {"name": "Enemies", "children": []}
    for i in range(200 * scale):
        x = 10 + 5 * i
        waypoints["children"] += [{"name": f"E{i} A", "position": [x, 0.5]},
                                  {"name": f"E{i} B", "position": [x + 3, 0.5]}]
        enemies["children"].append({
            "name": f"Enemy {i}", "layer": "Enemy", "position": [x, 0.5],
            "components": [
                {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "fixedRotation": True}},
                box((1, 1)),
                {"type": "Enemy", "fields": {
                    "pointsToPatrol": [f"Waypoints/E{i} A", f"Waypoints/E{i} B"],
                    "speed": 2, "timePatrolling": 0.5, "Health": 1, "damage": 1, "canIDie": True}},
            ]})
    coins = {"name": "Coins", "children": []}
    for i in range(500 * scale):
        coins["children"].append({
            "name": f"Coin {i}", "layer": "Pickup", "position": [5 + 2 * i, 0.8],
            "components": [
                {"type": "CircleCollider2D", "fields": {"radius": 0.3, "isTrigger": True, "density": 1,
                                                        "friction": FRICTION}},
                {"type": "MoneyScript", "fields": {"moneyToAdd": 1, "myType": "Trigger",
                                                   "onPlayerCollideFeel": [
                                                       {"target": "#self", "method": "SceneObject.SetActive",
                                                        "arg": False}]}},
            ]})
    blocks = {"name": "Blocks", "children": []}
    for i in range(100 * scale):
        x = 10 + 20 * i
        waypoints["children"] += [{"name": f"B{i} A", "position": [x, 4]},
                                  {"name": f"B{i} B", "position": [x + 4, 4]}]
        blocks["children"].append({
            "name": f"Block {i}", "layer": "Block", "position": [x, 4],
            "components": [
                {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "fixedRotation": True,
                                                   "gravityScale": 0}},
                box((2, 0.5)),
                # Activated from the start: at y = 4 the running player never reaches them.
                {"type": "FlyingBlock", "fields": {"pointsToPatrol": [f"Waypoints/B{i} A", f"Waypoints/B{i} B"],
                                                   "speed": 3, "timePatrolling": 0.5, "functional": True}},
            ]})
    objects += [waypoints, enemies, coins, blocks]

    for i in range(20):
        objects.append({"template": "CountdownTimer", "name": f"Timer {i}",
                        "overrides": {"TimerMisc": {"time": 10000 + i}}})

    layers = {"name": "Parallax", "components": [{"type": "Parallaxe", "fields": {
        "Camadas": [f"Parallax/Layer {i}" for i in range(10)],
        "multiplicadores": [round(1.0 - i * 0.1, 2) for i in range(10)]}}], "children": []}
    for i in range(10):
        layers["children"].append({"name": f"Layer {i}", "position": [0, 2 + i * 0.3], "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "backgrounds/clouds", "sortingOrder": -100 + i}}]})
    objects.append(layers)
    objects += [canvas_instance(), level_controller()]

    scene = {
        "name": "stress",
        "settings": {"physics": {"gravity": [0, -9.81], "ignore": [
            # Coins meet only the player; blocks only the player and enemies. The player
            # runs through the walkers so that the run is not cut short by a death.
            ["Pickup", "Ground"], ["Pickup", "Enemy"], ["Pickup", "Block"], ["Pickup", "Pickup"],
            ["Block", "Ground"], ["Block", "Block"], ["Player", "Enemy"]]}},
        "objects": objects,
    }
    out = os.path.abspath(opts.out)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
