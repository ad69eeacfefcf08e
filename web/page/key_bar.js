// The on-screen PC keys: a real button for each key the demo asks for, named as the key scripts
// name it, and a field whose letters are typed as keys (the main menu finds an item by its first
// letter). A button never takes the focus, so a phone's soft keyboard stays closed and the
// physical keys keep going to the demo; the field opens the soft keyboard only when tapped.

export const BAR_KEYS = [
  'Enter', 'Esc', 'Up', 'Down', 'Left', 'Right', 'Tab', 'Shift-Tab', 'Home', 'End',
  'F1', 'F2', 'F3', 'F10', 'Ctrl-Enter', 'Ctrl-Esc', 'Shift-Esc', 'Ctrl-Break',
];

// keysRoot: where the buttons go; letters: the text field. typeKey(name) and typeCharacter(ch)
// type them.
export function makeKeyBar(keysRoot, letters, { typeKey, typeCharacter }) {
  for (const name of BAR_KEYS) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = name;
    button.dataset.key = name;
    // No focus from a pointer: the keys stay where they were.
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('click', () => typeKey(name));
    keysRoot.appendChild(button);
  }
  // What the field receives is typed, then the field is emptied again.
  letters.addEventListener('beforeinput', (e) => {
    if (e.inputType === 'insertText' && e.data) for (const ch of e.data) typeCharacter(ch);
    else return;
    e.preventDefault();
  });
  letters.addEventListener('input', () => {
    for (const ch of letters.value) typeCharacter(ch); // a soft keyboard's composed text
    letters.value = '';
  });
  // The field stays empty, so these two would change nothing in it.
  letters.addEventListener('keydown', (e) => {
    const name = { Enter: 'Enter', Backspace: 'Backspace' }[e.key];
    if (name && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      typeKey(name);
    }
  });
}
