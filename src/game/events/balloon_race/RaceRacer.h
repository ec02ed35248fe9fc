// What the two races' roads show at a racer's foot: the face and the name of the player or of a robot seat.
#pragma once

class UserAvatar;
class UserName;

namespace RaceRacer {

// robotId is the seat's profile row, -1 for the player; a row the table lacks shows a blank face and no name.
void ShowFace(UserAvatar& avatar, UserName& name, int robotId);

}
