// Where the browser tests click a menu button: the middle of the rectangle
// the game clicks on, read from app/menu_layout.h, so a test cannot miss a
// moved button.
import { readFileSync } from 'node:fs';

const layout = readFileSync(new URL('../../app/menu_layout.h', import.meta.url), 'utf8');

function middleOf(name) {
  const rect = new RegExp(`\\b${name}\\{(\\d+), (\\d+), (\\d+), (\\d+)\\}`).exec(layout);
  if (!rect) throw new Error(`app/menu_layout.h has no rectangle ${name}`);
  const [left, top, right, bottom] = rect.slice(1).map(Number);
  return { x: Math.floor((left + right) / 2), y: Math.floor((top + bottom) / 2) };
}

export const kStartButton = middleOf('kStart');
export const kOptionsButton = middleOf('kOptions');
export const kFirstOptionSwitch = middleOf('kFirstOptionToggle');
export const kBackButton = middleOf('kBack');
