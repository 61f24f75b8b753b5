#pragma once
// Levels drawn in the Tiled editor (JSON maps, .tmj) become scene objects:
// - a tile layer becomes a Tilemap; a layer whose "collide" property is true also gets
//   ground colliders (merged outline chains) and takes the object layer named by its
//   "layer" property (default "Ground");
// - an object layer becomes a group object named after the layer, active when the layer
//   is visible; each object in it is a copy of the template named by its class (or
//   type), or an empty object, named by its name, centred on its shape; properties named
//   "Component.Field" override fields, and "tag", "layer" and "active" set the object;
//   a field that links to objects takes paths that start at a layer ("Enemies/Group A").
// One tile is one world unit; the map's bottom-left corner is the world origin.
#include <filesystem>
#include <memory>
#include <vector>

namespace wg {

class GameObject;

// Throws AssetError naming the map file and where in it the fault is.
std::vector<std::unique_ptr<GameObject>> LoadTiledMap(const std::filesystem::path& path);

}  // namespace wg
