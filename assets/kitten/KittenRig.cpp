#include "assets/kitten/KittenRig.h"

#include "assets/kitten/KittenArt.h"
#include "assets/kitten/KittenShape.h"
#include "assets/kitten/Wardrobe.h"

namespace mew::kitten {

using namespace mew::kitten::shape;

Skeleton KittenRig::build() {
  Skeleton k;
  k.name = "Kitty";
  auto bone = [&k](const char* name, const char* parent, Vec at, double length = 0) {
    k.bones.push_back({name, parent, at, length});
  };
  bone("root", "", {0, 0});
  bone("hip", "root", kHip, 60);
  bone("body", "hip", kBody, 290);
  bone("neck", "body", kNeck, 20);
  bone("head", "neck", kHead, 440);
  bone("L_Ear", "head", kEar[0], 150);
  bone("R_Ear", "head", kEar[1], 150);
  bone("L_Eye", "head", kEye[0]);
  bone("R_Eye", "head", kEye[1]);
  bone("L_Pupil", "L_Eye", kEye[0]);
  bone("R_Pupil", "R_Eye", kEye[1]);
  bone("L_Tear", "head", kTear[0]);
  bone("R_Tear", "head", kTear[1]);
  bone("mouth", "head", kMouth);
  bone("tail1", "hip", kTail[0], 136);
  bone("tail2", "tail1", kTail[1], 108);
  bone("tail3", "tail2", kTail[2], 111);
  bone("L_Arm", "body", kShoulder[0], 115);
  bone("L_Forearm", "L_Arm", kElbow[0], 117);
  bone("R_Arm", "body", kShoulder[1], 115);
  bone("R_Forearm", "R_Arm", kElbow[1], 117);
  bone("L_Leg", "hip", kLegTop[0], 186);
  bone("L_Foot", "L_Leg", kFoot[0]);
  bone("R_Leg", "hip", kLegTop[1], 186);
  bone("R_Foot", "R_Leg", kFoot[1]);

  auto add = [&k](Slot s) { k.slots.push_back(std::move(s)); };
  auto addAll = [&k](std::vector<Slot> v) {
    for (Slot& s : v) k.slots.push_back(std::move(s));
  };
  // Behind everything: the tail, then the back of the diaper between the legs.
  for (int i = 0; i < 3; ++i) add(parts::tailLine(i));
  for (int i = 0; i < 3; ++i) add(parts::tailFill(i));
  add(parts::innerDiaper());
  // Legs and feet (their outlines first, so that leg and foot join without a seam), and shoes.
  for (int s = 0; s < 2; ++s) {
    add(parts::legLine(s));
    add(parts::footLine(s));
    add(parts::legFill(s));
    add(parts::footFill(s));
  }
  addAll(wardrobe::slots("L_Shoes_"));
  addAll(wardrobe::slots("R_Shoes_"));
  // The upper arms' outlines go behind the body and their fills in front of it, so that body and
  // arm share one outline and the shoulder reads as one soft shape at any angle of the arm.
  add(parts::armLine(0));
  add(parts::armLine(1));
  // The body and what is worn on it.
  add(parts::body());
  add(parts::injury(3));
  add(parts::defaultBottom());
  add(parts::dirtyDiaper());
  add(parts::newDiaper());
  // Bottoms go under the top's hem, except the overalls (item 8): the top tucks into them and
  // their straps run over it.
  std::vector<Slot> bottoms = wardrobe::slots("Bottom_");
  Slot overalls = std::move(bottoms[7]);
  bottoms.erase(bottoms.begin() + 7);
  addAll(std::move(bottoms));
  addAll(wardrobe::slots("Top_"));
  add(std::move(overalls));
  add(parts::injury(1));
  // The head and face.
  add(parts::ear(0));
  add(parts::ear(1));
  add(parts::head());
  for (int s = 0; s < 2; ++s) {
    add(parts::eye(s));
    add(parts::pupil(s));
    add(parts::brow(s));
  }
  add(parts::nose());
  add(parts::noseDirt());
  add(parts::mouth());
  add(parts::mouthDirt());
  add(parts::whiskers());
  for (int s = 0; s < 2; ++s) add(parts::tear(s));
  add(parts::shampoo());
  addAll(wardrobe::slots("Specs_"));
  addAll(wardrobe::slots("Cap_"));
  addAll(wardrobe::slots("Necklace_"));
  // Arms in front, so that the paws can meet in front of the chest: the forearm keeps its whole
  // outline over the body, and the upper arm's fill covers it at the elbow.
  for (int s = 0; s < 2; ++s) {
    add(parts::forearmLine(s));
    add(parts::armFill(s));
    add(parts::forearmFill(s));
    if (s == 0) add(parts::injury(2));
    addAll(wardrobe::slots(s == 0 ? "L_Sleeve_" : "R_Sleeve_"));
  }
  return k;
}

}  // namespace mew::kitten
