/*
 * Deactivates an object tagged Board once its collider leaves the trigger on this component.
 */
#include "puzzle/shapedestroy.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"

void shapedestroy::OnTriggerExit2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag("Board")) object.SetActive(false);
}
